// The MPS analysis (menu 1.2): the levelled grid with its four option combinations, the
// checks of its filters, the write-back, the stock read, the report.

#include "PlantaAnalise.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "mps/analise/AnaliseMPS.h"
#include "mps/analise/frmMovMPSMps.h"
#include "mps/msv/ModMSV.h"
#include "schema/Esquema.h"
#include "support/Golden.h"

#include "support/RelatorioImpresso.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

void Filtros(frmMovMPSMps& f, const char* ini, const char* fim, const char* subcentro)
{
    DefineDigitosData(f.txtEntregaInicial, S(ini));
    DefineDigitosData(f.txtEntregaFinal, S(fim));
    f.txtSubCentro->setText(S(subcentro));
}

} // namespace

TEST(AnaliseMPS, GradeNasQuatroCombinacoesDeOpcoes)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    frmMovMPSMps f(p.c);
    Filtros(f, "02032026", "13032026", "SBCT-CORTE");
    QString texto;
    for (int estoque = 0; estoque < 2; ++estoque)
        for (int antecipa = 0; antecipa < 2; ++antecipa) {
            f.chkAntecipa->setChecked(antecipa);
            f.chkEstoque->setChecked(estoque);
            f.cmdConsultar_Click();
            texto += u"== antecipa %1, sem estoque %2\n"_s.arg(antecipa).arg(estoque) +
                     TextoGrade(*f.grdconsulta(), true);
            EXPECT_TRUE(f.cmdAjustaData->isEnabled());
            EXPECT_TRUE(f.chkAntecipa->isEnabled() && f.chkEstoque->isEnabled());
        }
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("analise_quatro_opcoes", texto);
    // The query's statements do not grow with deliveries or days.
    EXPECT_LE(f.resultado().comandos, 4);

    // A click on an option box runs the shown result again.
    f.chkEstoque->click();
    EXPECT_FALSE(f.chkEstoque->isChecked());
    EXPECT_EQ(f.filtrosConsultados().semEstoque, false);
}

TEST(AnaliseMPS, EstoqueCobreTudoOuNenhumaEntrega)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    p.Estoque(S("PROD-B"), S("L1"), 50);
    p.Estoque(S("PROD-A"), S("L3"), 100);
    frmMovMPSMps f(p.c);
    Filtros(f, "02032026", "13032026", "SBCT-CORTE");
    f.chkEstoque->setChecked(true);
    f.cmdConsultar_Click();
    ASSERT_EQ(f.grdconsulta()->linhas(), 2);
    EXPECT_EQ(f.celula(1, S("Aplicacao")), kMsgSemMovimento);
    EXPECT_TRUE(f.cmdAjustaData->isEnabled() && f.cmdImprimir()->isEnabled() && f.cmdGeraArq()->isEnabled());
    const QString antes = p.Texto(S("SELECT MIN(AMSET_ENTREG_PREV) || MAX(AMSET_ENTREG_PREV) FROM VNDAMSET"));
    f.cmdAjustaData_Click();
    EXPECT_EQ(p.Texto(S("SELECT MIN(AMSET_ENTREG_PREV) || MAX(AMSET_ENTREG_PREV) FROM VNDAMSET")), antes);

    // A subcentre whose deliveries in the period are all closed: Enter accepts it, the pick
    // list does not offer it, the query finds nothing and the result buttons stay off.
    Filtros(f, "02032026", "13032026", "SBCT-MONTAGEM");
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_EQ(f.celula(1, S("Aplicacao")), kMsgSemMovimento);
    EXPECT_FALSE(f.cmdAjustaData->isEnabled() || f.cmdImprimir()->isEnabled());
    auto lista = p.banco.bd().consulta(
        analise::SqlSubcentrosAnalise(p.c, S("20260302"), S("20260313"), {}, true));
    QStringList oferecidos;
    for (; !lista.eof(); lista.proximo())
        oferecidos << lista.texto(0).trimmed();
    EXPECT_EQ(oferecidos, QStringList{S("SBCT-CORTE")});
}

TEST(AnaliseMPS, ChecagensDosFiltros)
{
    PlantaAnalise p;
    struct Caso {
        const char* ini;
        const char* fim;
        const char* subcentro;
        const char* mensagem; // empty: accepted
    };
    const Caso casos[] = {
        {"01032026", "08062026", "SBCT-CORTE", ""}, // 100 days
        {"01032026", "09062026", "SBCT-CORTE", "Intervalo de datas deverá ser até 3 meses."},
        {"", "08062026", "SBCT-CORTE", "Data inválida, formato incorreto."},
        {"31022026", "08062026", "SBCT-CORTE", "Data inválida, formato incorreto."},
        {"05032026", "04032026", "SBCT-CORTE", "Data Final deve ser maior ou igual a data inicial"},
        {"02032026", "13032026", "", "Subcentro inválido, verifique e corrija"},
        {"02032026", "13032026", "SBCT-NENHUM",
         "Não existem produtos seqüencializados no Master Scheduler de Vendas para este Subcentro."},
        {"02042026", "13042026", "SBCT-CORTE",
         "Não existem produtos seqüencializados no Master Scheduler de Vendas para este Subcentro."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        MensagensGravadas msgs;
        frmMovMPSMps f(p.c);
        Filtros(f, k.ini, k.fim, k.subcentro);
        f.cmdConsultar_Click();
        if (*k.mensagem) {
            EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)});
            EXPECT_FALSE(f.consultou());
        } else {
            EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
            EXPECT_TRUE(f.consultou());
            EXPECT_EQ(f.txtSubCentro->text(), Pad(S("SBCT-CORTE"), 15));
        }
    }
}

TEST(AnaliseMPS, GravaDatasSugeridas)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    frmMovMPSMps f(p.c);
    Filtros(f, "02032026", "13032026", "SBCT-CORTE");
    f.chkAntecipa->setChecked(true);
    f.cmdConsultar_Click();
    // Anticipating: PROD-B of 07/03 ("R") starts on 06/03, the others keep their first day.
    const auto prevista = [&](const char* ap, const char* prod) {
        return p.Texto(S("SELECT AMSET_ENTREG_PREV || '/' || AMSET_FLAGS || '/' || AMSET_FLAGS_CM FROM VNDAMSET"
                         " WHERE AMSET_APLICACAO = '") + S(ap) + S("' AND AMSET_PRODUTO = '") + S(prod) + S("'"));
    };
    f.cmdAjustaData_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_EQ(prevista("CLIENTE-X", "PROD-B"), S("20260306/A/ "));
    EXPECT_EQ(prevista("ESTOQUE", "PROD-A"), S("20260302/ / "));
    EXPECT_EQ(prevista("CLIENTE-X", "PROD-A"), S("20260305/ / "));
    EXPECT_EQ(prevista("ESTOQUE", "PROD-B"), S("20260304/E/ ")); // closed: never listed
    // The query ran again over the new dates.
    EXPECT_TRUE(f.cmdAjustaData->isEnabled());

    // The write-back itself: equal dates are not written, a delivery closed meanwhile is left
    // alone, a blank status stays blank; all in one transaction.
    using ModMSV::NovaDataPrevista;
    const QVector<NovaDataPrevista> datas{
        {{S("ESTOQUE"), S("PROD-A"), S("01"), S("20260302"), S("9")}, S("20260302")},
        {{S("ESTOQUE"), S("PROD-B"), S("02"), S("20260304"), S("9")}, S("20260310")},
        {{S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260305"), S("9")}, S("20260309")},
    };
    EXPECT_EQ(ModMSV::GravaDatasPrevistas(p.c, datas), 1);
    EXPECT_EQ(prevista("ESTOQUE", "PROD-B"), S("20260304/E/ "));
    EXPECT_EQ(prevista("CLIENTE-X", "PROD-A"), S("20260309/ / "));
    // A failure half-way writes nothing.
    p.banco.recusa(S("RECUSA"), S("VNDAMSET"), S("UPDATE"), S("NEW.AMSET_PRODUTO = 'PROD-B'"));
    const QVector<NovaDataPrevista> duas{
        {{S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260305"), S("9")}, S("20260312")},
        {{S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260307"), S("5")}, S("20260312")},
    };
    EXPECT_ANY_THROW(ModMSV::GravaDatasPrevistas(p.c, duas));
    EXPECT_EQ(prevista("CLIENTE-X", "PROD-A"), S("20260309/ / "));
}

namespace {

// The deliveries' planned dates and statuses, then the demand summary, as text.
QStringList DatasEResumo(PlantaAnalise& p)
{
    return p.Linhas({"SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_ENTREG_PREV,"
                     " AMSET_FLAGS, AMSET_FLAGS_CM FROM VNDAMSET ORDER BY 1, 2, 3, 4",
                     PlantaMSV::kResumoDemanda});
}

} // namespace

TEST(AnaliseMPS, GravaDatasEmListasComoUmaEntregaDeCadaVez)
{
    // Two equal plants with a delivery whose application holds a blank (given with an apostrophe,
    // which the key's cleaning turns into one); the same dates written one statement per date
    // and as lists.
    PlantaAnalise umaAUma, emListas;
    for (PlantaAnalise* p : {&umaAUma, &emListas}) {
        p->Entrega(S("CLIENTE Y"), S("PROD-A"), S("01"), S("20260306"), S("9"), 2);
        p->Demanda(S("CLIENTE Y"), S("PROD-A"), S("01"), S("20260306"), S("0010"), 1, 2, 1);
    }
    using ModMSV::NovaDataPrevista;
    const QVector<NovaDataPrevista> datas{
        {{S("ESTOQUE"), S("PROD-A"), S("01"), S("20260302"), S("9")}, S("20260306")},     // open, moved
        {{S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260307"), S("5")}, S("20260303")},   // "R" becomes "A"
        {{S("ESTOQUE"), S("PROD-B"), S("02"), S("20260304"), S("9")}, S("20260310")},     // closed ("E")
        {{S("ESTOQUE"), S("FANT-1"), S("01"), S("20260304"), S("9")}, S("20260310")},     // finalised ("F")
        {{S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260305"), S("9")}, S("20260305")},   // already that date
        {{S("CLIENTE'Y"), S("PROD-A  "), S("01"), S("20260306"), S("9")}, S("20260309")}, // cleaned key
        {{S("CLIENTE-X"), S("PROD-C"), S("01"), S("20260305"), S("9")}, S("20260309")},   // no such delivery
        {{S("ESTOQUE"), S("PROD-A"), S("01"), S("20260302"), S("9")}, S("20260308")},     // given again: moved again
        {{S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260307"), S("5")}, S("20260303")},   // given again, same date
    };
    const QStringList antes = DatasEResumo(emListas);
    int umaAUmaGravadas = 0;
    {
        plat::Transacao t(umaAUma.c.bd());
        for (const NovaDataPrevista& d : datas) {
            const ModMSV::ChaveEntrega k = d.chave.normalizada();
            umaAUmaGravadas += umaAUma.c.bd().executa(
                S("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = ") + SqlTexto(d.entregaPrevista) +
                S(", AMSET_FLAGS = CASE WHEN AMSET_FLAGS = 'R' THEN 'A' ELSE AMSET_FLAGS END,"
                  " AMSET_FLAGS_CM = CASE WHEN AMSET_FLAGS_CM = 'R' THEN 'A' ELSE AMSET_FLAGS_CM END"
                  " WHERE AMSET_EMPRESA = '01' AND AMSET_UNIDADE = 'UN01' AND AMSET_APLICACAO = ") +
                SqlTexto(k.aplicacao) + S(" AND AMSET_PRODUTO = ") + SqlTexto(k.produto) + S(" AND AMSET_REV = ") +
                SqlTexto(k.revisao) + S(" AND AMSET_ENTRE_CONT = ") + SqlTexto(k.entregaContratual) +
                S(" AND AMSET_PRIORIDADE = ") + SqlTexto(k.prioridade) +
                S(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_ENTREG_PREV <> ") +
                SqlTexto(d.entregaPrevista));
        }
        t.confirma();
    }
    EXPECT_EQ(umaAUmaGravadas, 4);
    EXPECT_EQ(ModMSV::GravaDatasPrevistas(emListas.c, datas), umaAUmaGravadas);
    const QStringList depois = DatasEResumo(emListas);
    EXPECT_NE(depois, antes);
    EXPECT_EQ(depois, DatasEResumo(umaAUma));
    EXPECT_TRUE(depois.contains(S("CLIENTE Y|PROD-A|20260306|9|20260309||"))) << depois.join(S("\n")).toStdString();
    // The summary is the one computed afresh from the tables.
    emListas.c.bd().iniciaTransacao();
    esquema::recalculaResumoDemanda(emListas.c.bd());
    EXPECT_EQ(DatasEResumo(emListas), depois);
    emListas.c.bd().desfaz();
}

TEST(AnaliseMPS, GravacaoImpedidaPorBloqueioAvisaEMostraOGravado)
{
    PlantaAnalise p;
    p.c.gBancoDados = plat::BancoDados::abre(p.banco.stringConexao(150));
    MensagensGravadas msgs;
    frmMovMPSMps f(p.c);
    Filtros(f, "02032026", "13032026", "SBCT-CORTE");
    f.cmdConsultar_Click();
    const auto sugestaoDeB = [&] {
        for (int l = 1; l < f.grdconsulta()->linhas(); ++l)
            if (f.celula(l, S("CodigoItem")).trimmed() == S("PROD-B"))
                return f.celula(l, S("Sugestao"));
        return QString();
    };
    // PROD-B of 07/03 finds no capacity on its day: unmet, at the period's end.
    EXPECT_EQ(sugestaoDeB(), S("13/03/2026"));
    // Capacity on 07/03 arrives; another user holds the deliveries while the dates are written.
    p.Capacidade(S("SBCT-CORTE"), S("20260307"), 8);
    auto outro = plat::BancoDados::abre(p.banco.stringConexao(150));
    outro->iniciaTransacao();
    outro->executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = AMSET_FLAGS"));
    f.cmdAjustaData_Click();
    outro->desfaz();
    EXPECT_EQ(msgs.textos(), QStringList{kMsgRegistroBloqueado});
    EXPECT_EQ(p.Texto(S("SELECT AMSET_ENTREG_PREV FROM VNDAMSET WHERE AMSET_PRODUTO = 'PROD-B' AND AMSET_APLICACAO = "
                        "'CLIENTE-X'")),
              S("20260307"));
    // The list was read again: PROD-B takes the new capacity of its own day.
    EXPECT_EQ(sugestaoDeB(), S("07/03/2026"));
}

TEST(AnaliseMPS, EstoqueNumaLeituraIgualAoDeCadaEntrega)
{
    PlantaAnalise p;
    p.Estoque(S("PROD-B"), S("L1"), 2.5);
    p.banco.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("02")}, {S("AESTQ_UNIDADE"), S("UN01")},
                                   {S("AESTQ_COD_ITEM"), S("PROD-A")}, {S("AESTQ_LOCALIZACAO"), S("L1")},
                                   {S("AESTQ_QTD_ESTOQUE"), 1000.0}});
    analise::FiltrosAnalise f{S("20260302"), S("20260313"), Pad(S("SBCT-CORTE"), 15), false, true, {}};
    QHash<QString, double> umaLeitura;
    auto rs = p.banco.bd().consulta(analise::SqlEstoqueAnalise(p.c, f));
    for (; !rs.eof(); rs.proximo())
        umaLeitura.insert(rs.texto(0).trimmed(), rs.campo(1).toDouble());
    // The reads of the stock screen, one per delivery item.
    for (const QString& item : {S("PROD-A"), S("PROD-B")}) {
        const QVariant soma = p.banco.valor(S("SELECT SUM(AESTQ_QTD_ESTOQUE) AS TotalEstq FROM ADMAESTQ WHERE "
                                              "AESTQ_EMPRESA = '01' AND AESTQ_UNIDADE = 'UN01    ' AND AESTQ_COD_ITEM = '") +
                                            item + S("'"));
        EXPECT_DOUBLE_EQ(umaLeitura.value(item), soma.toDouble()) << item.toStdString();
    }
    EXPECT_EQ(umaLeitura.size(), 2);
}

TEST(AnaliseMPS, RelatorioPlanoMestre)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    frmMovMPSMps f(p.c);
    Filtros(f, "02032026", "13032026", "SBCT-CORTE");
    f.cmdConsultar_Click();
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("analise_relatorio", rel);
}
