// Every query screen a program's menu opens, rendered offscreen: its declaration is complete
// (every filter box has a hint, every visible column a heading, every hidden column a field)
// and the boxes it declares exist with their names.

#include "common/base/Sql.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormConsulta.h"
#include "crp/ocupacao/frmMovCPRItend.h"
#include "crp/ocupacao/frmMovCPROcupacao.h"
#include "programs/qorcrp/MenuQorCrp.h"
#include "programs/qormps/MenuQorMps.h"
#include "programs/qorsfc/MenuQorSfc.h"
#include "programs/qorslp/MenuQorSlP.h"
#include "programs/qortab/MenuQorTab.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// Visible columns that have no heading by design: the MRP events query shows the product code
// untitled before its description (headed "Produto"); the instalment selection shows the partner
// kind and code untitled before the partner name (headed "Cliente"); the e-mail query marks each
// row "EN" or "RE" in an untitled first column; the critical items keep the virtual stock's
// date column, untitled, for the "TOTAL" of a family.
bool SemTituloDeProposito(const QString& tela, const QString& campo)
{
    return (tela == QLatin1String("frmConCPREve") && campo == QLatin1String("Produto")) ||
           (tela == QLatin1String("frmMovMPSCdf") && campo == QLatin1String("Descricao")) ||
           (tela == QLatin1String("frmMovSLPPMsv") && (campo == QLatin1String("TIPO_CLIENTE") || campo == QLatin1String("CLIENTE"))) ||
           (tela == QLatin1String("frmConEMLGer") && campo == QLatin1String("TIPO")) ||
           (tela == QLatin1String("frmMovMPSAnd") && campo == QLatin1String("Data"));
}

// Row actions whose screen gives them no hint line of their own.
bool SemDicaDeProposito(const QString& tela, const QString& acao)
{
    return (tela == QLatin1String("frmMovMPSCdc") && acao == QLatin1String("cmdCopiar")) ||
           (tela == QLatin1String("frmMovSLPPMsv") &&
            (acao == u"cmdCancelaSeleção"_s || acao == QLatin1String("cmdGeraMSV"))) ||
           (tela == QLatin1String("frmMovSLPPASt") && acao == u"cmdCancelaSeleção"_s) ||
           ((tela == QLatin1String("frmMovMPSOpsf") || tela == QLatin1String("frmMovSLPOpsf")) &&
            acao == QLatin1String("cmdGeraOP"));
}

// Screens that fill their grid themselves (a column per week of the period).
bool GradePropria(const QString& tela)
{
    return tela == QLatin1String("frmMovMPSOcupacao") || tela == QLatin1String("frmMovCPROcupacao");
}

// A declared query screen is complete: every filter box has a hint, every visible column a
// heading, every hidden column a field, every row action a hint and a button.
void ChecaDeclaracao(const QString& nome, FormConsulta* consulta)
{
    consulta->show();
    const DefinicaoConsulta& d = *consulta->definicao();
    EXPECT_FALSE(d.filtros.isEmpty()) << nome.toStdString();
    for (const FiltroConsulta& f : d.filtros) {
        QLineEdit* caixa = consulta->caixa(f.nome);
        ASSERT_NE(caixa, nullptr) << nome.toStdString() << " " << f.nome.toStdString();
        EXPECT_TRUE(caixa->isVisible()) << f.nome.toStdString();
        // A box the user types in says what to type; a box the screen fills takes no typing.
        if (f.leitura) {
            EXPECT_TRUE(caixa->isReadOnly()) << nome.toStdString() << " " << f.nome.toStdString();
        } else {
            EXPECT_FALSE(f.dica.trimmed().isEmpty()) << nome.toStdString() << " " << f.nome.toStdString();
        }
        // A code box offers its look-up.
        if (f.codigo) {
            EXPECT_TRUE(f.teclaF2.existe() || f.teclaF3.existe()) << nome.toStdString() << " " << f.nome.toStdString();
        }
    }
    // A focus declared after an Enter or an option click goes to a control of the form.
    for (const FiltroConsulta& f : d.filtros) {
        EXPECT_TRUE(f.aposEnter.isEmpty() || consulta->alvoDeFoco(f.aposEnter))
            << nome.toStdString() << " " << f.nome.toStdString() << " " << f.aposEnter.toStdString();
    }
    for (const GrupoConsulta& g : d.grupos) {
        EXPECT_TRUE(g.focoAposMarcar.isEmpty() || consulta->alvoDeFoco(g.focoAposMarcar))
            << nome.toStdString() << " " << g.nome.toStdString() << " " << g.focoAposMarcar.toStdString();
    }
    // Every row action says what it does, and its button is there.
    for (const AcaoConsulta& a : d.acoes) {
        if (!SemDicaDeProposito(nome, a.nome)) {
            EXPECT_FALSE(a.dica.trimmed().isEmpty()) << nome.toStdString() << " " << a.nome.toStdString();
        }
        EXPECT_NE(consulta->acao(a.nome), nullptr) << nome.toStdString() << " " << a.nome.toStdString();
    }
    EXPECT_TRUE(d.sql || !d.colunas.isEmpty() || GradePropria(nome)) << nome.toStdString();
    for (const ColunaConsulta& k : d.colunas) {
        if (k.oculta) {
            EXPECT_FALSE(k.campo.isEmpty()) << nome.toStdString();
        } else if (!SemTituloDeProposito(nome, k.campo)) { // in either heading row
            EXPECT_FALSE(k.titulo.trimmed().isEmpty() && k.subtitulo.trimmed().isEmpty() && k.terceiroTitulo.trimmed().isEmpty())
                << nome.toStdString() << " " << k.campo.toStdString();
        }
        if (!k.ordenaPor.isEmpty()) {
            EXPECT_GE(consulta->colunaDe(k.ordenaPor), 0) << nome.toStdString() << " " << k.ordenaPor.toStdString();
        }
    }
    if (!d.colunaElastica.isEmpty()) {
        EXPECT_GE(consulta->colunaDe(d.colunaElastica), 0) << nome.toStdString();
    }
    EXPECT_FALSE((d.dicaGradeDe ? d.dicaGradeDe(*consulta) : d.dicaGrade).isEmpty()) << nome.toStdString();
}

} // namespace

TEST(TelasDeConsulta, DeclaracoesCompletasDeCadaPrograma)
{
    BancoTeste b;
    MensagensGravadas msgs;
    int declaradas = 0;
    for (const DefinicaoPrograma& programa : {DefinicaoQorMps(), DefinicaoQorSfc(), DefinicaoQorTab(), DefinicaoQorCrp(),
                                                DefinicaoQorSlP()})
    for (const QString& nome : programa.forms.nomes()) {
        std::unique_ptr<FormBase> form(programa.forms.fabrica(nome)(b.ctx()));
        ASSERT_TRUE(form) << nome.toStdString();
        EXPECT_EQ(form->objectName(), nome);
        auto* consulta = qobject_cast<FormConsulta*>(form.get());
        if (!consulta || !consulta->definicao())
            continue;
        ++declaradas;
        ChecaDeclaracao(nome, consulta);
    }
    EXPECT_GE(declaradas, 1);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(u"\n"_s).toStdString();
}

// The MRP analysis' items and events of a subcentre (the master schedule's items form configured
// for the MRP program, and a form of its own) are complete declarations under their own names.
TEST(TelasDeConsulta, ItensEEventosDaOcupacaoDoMrpDeclaradosComSeusNomes)
{
    BancoTeste b;
    MensagensGravadas msgs;
    const OrigemDemanda o = frmMovCPROcupacao::origemItens(Pad(u"TORNO-01"_s, 15), [] {
        return ocupacao::Filtros{u"20260105"_s, u"20260315"_s, QString(), QString(15, QLatin1Char('Z'))};
    });
    frmMovMPSItens itens(b.ctx(), o);
    EXPECT_EQ(itens.objectName(), u"frmMovCPRItens"_s);
    ChecaDeclaracao(itens.objectName(), &itens);
    frmMovCPRItend eventos(b.ctx(), o, Pad(u"SM-00001"_s, 16), u"01"_s, u"Eixo"_s);
    EXPECT_EQ(eventos.objectName(), u"frmMovCPRItend"_s);
    ChecaDeclaracao(eventos.objectName(), &eventos);
}

// Screens whose texts differ by a period or a capital letter: each shows its own, whatever the
// date range check they share.
TEST(TelasDeConsulta, TextosQuaseIguaisFicamOsDeCadaTela)
{
    BancoTeste b;
    struct Caso {
        DefinicaoPrograma programa;
        const char *tela, *inicial, *final_, *invalida, *finalMenor;
    };
    const Caso casos[] = {
        {DefinicaoQorMps(), "frmMovMPSCad", "txtEntregaInicial", "txtEntregaFinal", "Data inválida, formato incorreto.",
         "Data Final deve ser maior ou igual a data inicial"},
        {DefinicaoQorMps(), "frmMovMPSCdc", "txtEntregaInicial", "txtEntregaFinal", "Data inválida, formato incorreto",
         "Data Final deve ser maior ou igual a data inicial"},
        {DefinicaoQorSfc(), "frmMovSFCOPd", "txtEntregaInicial", "txtEntregaFinal", "Data inválida, formato incorreto.",
         "Data final deve ser maior ou igual a data inicial"},
        {DefinicaoQorMps(), "frmConEMLGer", "txtInicial", "txtFinal", "Data inválida, formato incorreto",
         "Data final deve ser maior ou igual a data inicial"},
    };
    for (const Caso& k : casos) {
        const QString nome = QString::fromLatin1(k.tela);
        ASSERT_TRUE(k.programa.forms.nomes().contains(nome)) << k.tela;
        std::unique_ptr<FormBase> form(k.programa.forms.fabrica(nome)(b.ctx()));
        auto* f = qobject_cast<FormConsulta*>(form.get());
        ASSERT_NE(f, nullptr) << k.tela;
        form->show();
        const QStringList caixas = {QString::fromLatin1(k.inicial), QString::fromLatin1(k.final_)};
        MensagensGravadas m;
        DefineDigitosData(f->caixa(caixas[0]), u"31022026"_s);
        EXPECT_FALSE(f->validaCaixas(caixas)) << k.tela;
        DefineDigitosData(f->caixa(caixas[0]), u"10012026"_s);
        DefineDigitosData(f->caixa(caixas[1]), u"09012026"_s);
        EXPECT_FALSE(f->validaCaixas(caixas)) << k.tela;
        EXPECT_EQ(m.textos(), (QStringList{QString::fromUtf8(k.invalida), QString::fromUtf8(k.finalMenor)})) << k.tela;
    }
}
