// The programming screen over a small plant: subcentre checks, the calculation with its
// options and carried balance, the set-based read against the per-row one, the write-back
// and the printed programme.

#include "support/Golden.h"
#include "support/Fixture.h"

#include "PlantaProgramacao.h"
#include "common/quadro/Grade.h"
#include "platform/Impressora.h"
#include "sfc/programacao/GradeProgramacao.h"
#include "sfc/programacao/GravaProgramacao.h"
#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Saldo.h"
#include "sfc/manutencao/frmMovSFCAnO.h"
#include "sfc/programacao/frmMovSFCOpfo.h"
#include "sfc/programacao/frmMovSFCSfo.h"
#include "support/GradeTeste.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

void Preenche(frmMovSFCSfo& f, const char* periodo, const QString& sub)
{
    f.txtPeriodoIni()->setText(QString::fromLatin1(periodo));
    f.txtSubCentro()->setText(sub);
    f.txtSubCentro()->setFocus();
    QTest::keyClick(f.txtSubCentro(), Qt::Key_Return);
}

} // namespace

TEST(FormProgramacao, SubcentroEmBrancoDesconhecidoESemOperacoes)
{
    BancoTeste t;
    Planta(t);
    PlantaSfc(t).saldoSemana(u"SERRA"_s, u"022026"_s, u"20260112"_s, 3);
    frmMovSFCSfo f(t.ctx());
    MensagensGravadas msgs;
    Preenche(f, "0226", QString());
    EXPECT_EQ(msgs.textos(), QStringList{u"Verifique o Subcentro informado"_s});
    EXPECT_EQ(f.txtPeriodoIni()->text(), u"022026"_s);
    EXPECT_FALSE(f.cmdConsultar()->isEnabled());
    for (const QString& sub : {u"NADA"_s, u"SERRA"_s}) {
        Preenche(f, "022026", sub);
        EXPECT_EQ(msgs.textos().last(), MensagemSemOperacoes());
        EXPECT_FALSE(f.cmdConsultar()->isEnabled());
        EXPECT_FALSE(f.grdconsulta()->isVisible());
    }
    // The saw's balance of the week went with the check.
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s), 0);
    Preenche(f, "022026", kSub);
    EXPECT_TRUE(f.cmdConsultar()->isEnabled());
    EXPECT_EQ(msgs.caixas().size(), 3);
}

TEST(FormProgramacao, ConsultaComOpcoesSaldoEGravacaoDoSaldo)
{
    BancoTeste t;
    Planta(t);
    // Week 1 left 1.5 hours for week 2.
    PlantaSfc(t).saldoSemana(kSub, u"012026"_s, u"20260105"_s, 1.5);
    frmMovSFCSfo f(t.ctx());
    MensagensGravadas msgs;
    Preenche(f, "022026", kSub);
    f.cmdConsultar()->click();
    const Grade& g = *f.grdconsulta();
    EXPECT_EQ(f.lblSaldoAnterior()->text(), u"1,50"_s);
    // Sequence order: Y (B), X (A, setup B to A), Z (C, stock movements: no setup), then W.
    // The carried hours moved the first window's start: the first operation starts at 00:00
    // (a touched slot) and continues at 10:30; W waits for the saw until 09:00 on Tuesday.
    EXPECT_EQ(Texto(f.resultado()).join(QLatin1Char('\n')).toStdString(),
              QStringList({u"0000000002 0010   2,50 05/01/2026 00:00"_s,
                           u"           0010   0,50 05/01/2026 10:30"_s,
                           u"0000000001 0010   2,25 05/01/2026 11:00"_s,
                           u"0000000003 0010   0,75 05/01/2026 13:15"_s,
                           u"           0010   1,25 06/01/2026 06:00"_s,
                           u"0000000004 0020   1,00 06/01/2026 09:00 verde"_s,
                           u"           0020   3,50 06/01/2026 10:30 verde"_s,
                           u"           0020   1,00 07/01/2026 06:00 verde"_s})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // Setup and qualification are values of the rows, not columns of the grid.
    QStringList preparacao;
    for (int l = 3; l <= 5; ++l)
        preparacao << f.registro(l).texto(u"Preparacao"_s);
    EXPECT_EQ(preparacao, (QStringList{u"0,25"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_EQ(f.registro(3).texto(u"Qualificacao"_s), u"T1"_s);
    EXPECT_EQ(f.colunaDe(u"Familia"_s), -1);
    EXPECT_EQ(f.celula(6, u"DataSugestao"_s), u"06/01/2026"_s);
    EXPECT_EQ(g.corFundo(6, f.colunaDe(u"DataSugestao"_s)), QColor(0, 255, 0));
    EXPECT_EQ(g.corFundo(6, f.colunaDe(u"HoraSugestao"_s)), QColor(0, 255, 0));
    EXPECT_GT(g.largura(f.colunaDe(u"Produto"_s)), 0);
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdAjustaData()->isEnabled());
    EXPECT_TRUE(f.cmdAntecipa()->isEnabled());
    // Everything placed: a row with 0 for the week.
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s, u"SEMANASALDO = '022026' AND DEMANDA = 0"_s), 1);

    // The four orders of the options; a changed option with a result shown recalculates.
    struct Caso { bool antecipa, ordena; const char* ordem; };
    for (const Caso& k : {Caso{false, false, "0000000001 0000000003 0000000002"}, Caso{true, true, "0000000002 0000000003 0000000001"},
                          Caso{true, false, "0000000003 0000000002 0000000001"}, Caso{false, true, "0000000002 0000000001 0000000003"}}) {
        if (f.chkAntecipa()->isChecked() != k.antecipa)
            f.chkAntecipa()->click();
        if (f.chkOrdena()->isChecked() != k.ordena)
            f.chkOrdena()->click();
        QStringList ops = ColunaGrade(*f.grdconsulta(), 0);
        ops.removeAll(QString());
        ops.removeAll(u"0000000004"_s);
        EXPECT_EQ(ops.join(QLatin1Char(' ')), QString::fromLatin1(k.ordem)) << k.antecipa << k.ordena;
        EXPECT_EQ(f.parametros().antecipa, k.antecipa);
    }
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();

    // The range change opens on the period's days and the subcentre; the programme is
    // calculated again when it closes.
    f.executaAcao(u"cmdAntecipa"_s);
    auto* faixa = qobject_cast<frmMovSFCAnO*>(f.detalhe());
    ASSERT_NE(faixa, nullptr);
    EXPECT_EQ(faixa->nome(), u"frmMovSFCAnf"_s);
    EXPECT_EQ(faixa->origem().inicioIni, f.parametros().dias.inicio());
    EXPECT_EQ(faixa->origem().inicioFim, f.parametros().dias.fim());
    EXPECT_EQ(faixa->txtSubCentro->text().trimmed(), kSub.trimmed());
    EXPECT_FALSE(f.isEnabled());
    faixa->cmdFim_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
}

// A double-click on an order in production says so; an operation's further rows open nothing;
// an order not yet released opens the change of the operation's start.
TEST(FormProgramacao, RotuloEDicaDoPeriodoSeguemAOpcaoEOPeriodoDigitadoFica)
{
    BancoTeste t;
    frmMovSFCSfo f(t.ctx());
    f.txtPeriodoIni()->setText(u"022026"_s);
    struct Caso {
        QRadioButton* opcao; // clicked; none: "&Limpar"
        const char* rotulo;
        const char* dica;    // how the hint starts
        const char* periodo;
    };
    const Caso casos[] = {
        {f.optMes(), "Mês", "Informe o mês e o ano.", "022026"},
        {f.optSemana(), "Semana", "Informe o número da semana", "022026"},
        {f.optMes(), "Mês", "Informe o mês e o ano.", "022026"},
        {nullptr, "Semana", "Informe o número da semana", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rotulo);
        if (k.opcao)
            k.opcao->click();
        else
            f.cmdLimpar_Click();
        EXPECT_EQ(f.lblPeriodo()->text(), QString::fromUtf8(k.rotulo));
        EXPECT_TRUE(f.dicaDe(f.txtPeriodoIni()).startsWith(QString::fromUtf8(k.dica)))
            << f.dicaDe(f.txtPeriodoIni()).toStdString();
        EXPECT_EQ(f.txtPeriodoIni()->text(), QString::fromUtf8(k.periodo));
        EXPECT_TRUE(f.txtPeriodoIni()->isEnabled());
    }
}

TEST(FormProgramacao, DuploCliqueNaOPEmProducaoRecusa)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCSfo f(t.ctx());
    MensagensGravadas msgs;
    Preenche(f, "022026", kSub);
    f.cmdConsultar()->click();
    const QStringList ops = ColunaAparada(f, "OP");
    const int emProducao = static_cast<int>(ops.indexOf(u"0000000002"_s)) + 1;
    const int outra = static_cast<int>(ops.indexOf(u"0000000001"_s)) + 1;
    const int seguinte = static_cast<int>(ops.indexOf(QString())) + 1;
    ASSERT_TRUE(emProducao > 0 && outra > 0 && seguinte > 0) << ops.join(QLatin1Char(' ')).toStdString();
    t.bd().executa(u"UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '20260102' WHERE AOPSF_NUM_OP = '0000000002'"_s);
    f.grdconsulta_DblClick(seguinte);
    EXPECT_TRUE(msgs.caixas().isEmpty());
    EXPECT_EQ(f.detalhe(), nullptr);
    f.grdconsulta_DblClick(emProducao);
    EXPECT_EQ(msgs.textos(), QStringList{u"OP em produção, não permite alteração."_s});
    EXPECT_EQ(f.detalhe(), nullptr);
    f.grdconsulta_DblClick(outra);
    auto* detalhe = qobject_cast<frmMovSFCOpfo*>(f.detalhe());
    ASSERT_NE(detalhe, nullptr);
    QCoreApplication::processEvents(); // the operation is read once the window shows
    EXPECT_EQ(detalhe->txtOP->text(), u"0000000001"_s);
    detalhe->fecha();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
}

TEST(FormProgramacao, SemMovimentoApagaOSaldoEMatrizInvalidaRecusa)
{
    BancoTeste t;
    Planta(t);
    PlantaSfc(t).saldoSemana(kSub, u"022026"_s, u"20260112"_s, 4);
    // Without their items no operation reaches the programme, though the subcentre checks.
    t.bd().executa(u"DELETE FROM ENGAITCD"_s);
    frmMovSFCSfo f(t.ctx());
    MensagensGravadas msgs;
    Preenche(f, "022026", kSub);
    f.cmdConsultar()->click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdConsultar()->isEnabled());
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s), 0);
    // "&Gera Arq." is refused below two rows only.
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // A productive day without the subcentre's capacity row refuses the calculation.
    t.bd().executa(u"DELETE FROM CPRACCMO WHERE ACCMO_DATA = '20260107'"_s);
    f.cmdConsultar()->click();
    EXPECT_EQ(msgs.textos(), QStringList{u"Matriz de ocupação inválida para o período. Verifique e corrija"_s});
}

TEST(LeituraProgramacao, ConjuntoIgualAoLidoPorLinha)
{
    BancoTeste t;
    Planta(t);
    ParametrosProgramacao p;
    p.periodo = u"022026"_s;
    p.subcentro = NormalizaSubcentro(kSub);
    p.dias = CarregaDiasPeriodo(t.ctx(), TipoPeriodo::Semana, p.periodo, kSub, true, QDate(2030, 1, 1));
    for (bool antecipa : {false, true}) {
        p.antecipa = antecipa;
        const long long antes = t.bd().comandosEnviados();
        const EntradaProgramacao a = CarregaEntrada(t.ctx(), p);
        const long long conjunto = t.bd().comandosEnviados() - antes;
        const EntradaProgramacao b = CarregaEntrada(t.ctx(), p, ModoLeitura::PorLinha);
        EXPECT_LE(conjunto, 14);
        ASSERT_EQ(a.operacoes.size(), 4);
        EXPECT_EQ(Texto(Programa(a)), Texto(Programa(b)));
        for (int i = 0; i < a.operacoes.size(); ++i) {
            EXPECT_EQ(a.operacoes[i].aguarda, b.operacoes[i].aguarda) << i;
            EXPECT_EQ(a.operacoes[i].movimentoEstoque, b.operacoes[i].movimentoEstoque) << i;
            EXPECT_EQ(a.operacoes[i].somaLote, b.operacoes[i].somaLote) << i;
        }
        EXPECT_TRUE(a.operacoes[3].aguarda);
        EXPECT_TRUE(a.operacoes[2].movimentoEstoque || a.operacoes[1].movimentoEstoque || a.operacoes[0].movimentoEstoque);
        ASSERT_EQ(a.dias.size(), 7);
        EXPECT_EQ(a.dias[0].janelas.size(), 2);
        EXPECT_TRUE(a.dias[5].janelas.isEmpty()); // Saturday
    }
}

TEST(GravacaoProgramacao, RecusaListadaInicioAntesDaOrdemEFimDaUltimaContinuacao)
{
    BancoTeste t;
    Planta(t);
    // X's earliest start is after its suggestion: refused.
    t.bd().executa(u"UPDATE INFOOPFO SET DATALIMITE = '20260120' WHERE OP = '0000000001'"_s);
    // Y's order starts on Wednesday: the suggestion on Monday moves it.
    t.bd().executa(u"UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260107' WHERE AOPSF_NUM_OP = '0000000002'"_s);
    frmMovSFCSfo f(t.ctx());
    MensagensGravadas msgs;
    Preenche(f, "022026", kSub);
    f.cmdConsultar()->click();
    ASSERT_TRUE(f.cmdAjustaData()->isEnabled());
    f.cmdAjustaData()->click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.textos().first(), u"OP/Operação: 0000000001/0010\n"
                                                    "possui operação anterior programada para data posterior a sugerida"_s);
    // Y: the order now starts at its suggestion, Monday 06:00.
    EXPECT_EQ(t.valor(u"SELECT AOPSF_DATA_INI || AOPSF_HORA_INI FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000002'"_s)
                  .toString(),
              u"202601050600000000"_s);
    // Z got no setup (stock movements) and its suggested start.
    EXPECT_EQ(t.valor(u"SELECT AOPFO_PREPARACAO FROM CPRAOPFO WHERE AOPFO_NUM_OP = '0000000003'"_s).toDouble(), 0.0);
    // X is as it was.
    EXPECT_EQ(t.valor(u"SELECT AOPFO_HORA_INI FROM CPRAOPFO WHERE AOPFO_NUM_OP = '0000000001'"_s).toString(),
              u"0600000000"_s);
    // The grid shows the new starts again.
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
}

TEST(GravacaoProgramacao, BloqueioNoMeioDesfazAOperacaoEPara)
{
    BancoTeste t;
    Planta(t);
    const ParametrosProgramacao p = ParametrosDaSemana(t);
    const ResultadoProgramacao r = Programa(CarregaEntrada(t.ctx(), p));
    auto outra = plat::BancoDados::abre(t.stringConexao());
    outra->iniciaTransacao();
    outra->executa(u"UPDATE GRLASBCT SET DESC_SUBCENTRO = 'x'"_s);
    // The operations the programme rewrites are held too (on SQLite any write holds the file).
    outra->executa(u"UPDATE CPRAOPFO SET AOPFO_PREPARACAO = AOPFO_PREPARACAO"_s);
    MensagensGravadas msgs;
    const ResultadoGravacao g = GravaProgramacao(t.ctx(), p, r);
    outra->desfaz();
    EXPECT_TRUE(g.desfecho == DesfechoGravacao::Bloqueio || g.desfecho == DesfechoGravacao::BloqueioMostrado);
    EXPECT_EQ(g.gravadas, 0);
    EXPECT_EQ(t.valor(u"SELECT AOPFO_PREPARACAO FROM CPRAOPFO WHERE AOPFO_NUM_OP = '0000000001'"_s).toDouble(), 1.0);
}

// An order put in production after its programme was calculated is passed over with its rows as
// they were, without waiting for another user who holds them; a later operation's row held by
// another user stops the write-back there, the operations before it written (row locks:
// PostgreSQL; on SQLite a write holds the whole file).
TEST(GravacaoProgramacao, OrdemEmProducaoPassadaEBloqueioDeixaAsAnterioresGravadas)
{
    struct Caso {
        const char* nome;
        QString efetivada, travada;
    };
    const QString y = u"0000000002"_s, z = u"0000000003"_s;
    for (const Caso& caso : {Caso{"em produção", y, {}}, Caso{"em produção e presa", y, y}, Caso{"bloqueio", {}, z}}) {
        SCOPED_TRACE(caso.nome);
        if (!caso.travada.isEmpty() && !EmPostgreSql())
            continue;
        BancoTeste t;
        Planta(t);
        const ParametrosProgramacao p = ParametrosDaSemana(t);
        const ResultadoProgramacao r = Programa(CarregaEntrada(t.ctx(), p));
        QStringList ordens; // the programme's operations in their order
        for (const LinhaProgramacao& l : r.linhas)
            if (l.primeira)
                ordens << l.op;
        const QString alvo = caso.travada.isEmpty() ? caso.efetivada : caso.travada;
        ASSERT_TRUE(ordens.contains(alvo));
        const auto linhas = [&](const QString& op) {
            return t.valor(u"SELECT AOPFO_PREPARACAO || ' ' || AOPFO_DATA_INI || AOPFO_HORA_INI || ' ' ||"
                                          " DATALIMITE || HORALIMITE FROM CPRAOPFO, INFOOPFO WHERE OP = AOPFO_NUM_OP AND"
                                          " OPERACAO = AOPFO_OPERACAO AND AOPFO_NUM_OP = '"_s + op + QLatin1Char('\''))
                .toString();
        };
        // A setup the write-back would not write, so that a written one shows.
        t.bd().executa(u"UPDATE CPRAOPFO SET AOPFO_PREPARACAO = 9 WHERE AOPFO_NUM_OP = '"_s + alvo + QLatin1Char('\''));
        const QString antes = linhas(alvo);
        if (!caso.efetivada.isEmpty())
            t.bd().executa(u"UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '20260102' WHERE AOPSF_NUM_OP = '"_s +
                           caso.efetivada + QLatin1Char('\''));
        auto outra = plat::BancoDados::abre(t.stringConexao());
        if (!caso.travada.isEmpty()) {
            outra->iniciaTransacao();
            outra->executa(u"UPDATE CPRAOPFO SET AOPFO_PREPARACAO = AOPFO_PREPARACAO WHERE AOPFO_NUM_OP = '"_s +
                           caso.travada + QLatin1Char('\''));
        }
        MensagensGravadas msgs;
        const ResultadoGravacao g = GravaProgramacao(t.ctx(), p, r);
        if (!caso.travada.isEmpty())
            outra->desfaz();
        EXPECT_EQ(linhas(alvo), antes);
        EXPECT_TRUE(g.recusadas.isEmpty());
        if (caso.travada.isEmpty() || caso.travada == caso.efetivada) {
            EXPECT_TRUE(g.desfecho == DesfechoGravacao::Ok);
            EXPECT_EQ(g.gravadas, ordens.size() - 1);
        } else {
            EXPECT_TRUE(g.desfecho == DesfechoGravacao::Bloqueio || g.desfecho == DesfechoGravacao::BloqueioMostrado);
            EXPECT_EQ(g.gravadas, ordens.indexOf(alvo));
        }
    }
}

TEST(FormProgramacao, ProgramaImpresso)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCSfo f(t.ctx());
    Preenche(f, "022026", kSub);
    f.cmdConsultar()->click();
    const QString pdf = QDir(t.pasta()).filePath(u"programa.pdf"_s);
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    MensagensGravadas msgs;
    RelatoriosGravados relatorios;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    EXPECT_TRUE(msgs.caixas().isEmpty());
    // The header with period, subcentre and alerts; continuation rows without order or product.
    EXPECT_GOLDEN("programa_relatorio", relatorios.ultimo());
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
}

// A printed programme row keeps every digit of its quantity and hours (right-aligned in 13): a
// wider value pushes the suggested and start dates and hours to the right.
TEST(FormProgramacao, LinhaImpressaNaoCortaNumeros)
{
    struct Caso {
        const char *quantidade, *horas, *linha;
    };
    const Caso casos[] = {
        {"1.500,000", "12,50",
         "0000000001 PA-1             01 Produto                                                            1.500,000         12,50 "
         "02/02/2026 07:00 02/02/2026 07:00"},
        {"12.345.678.901,000", "1.234.567.890,50",
         "0000000001 PA-1             01 Produto                                                        12.345.678.901,000 "
         "1.234.567.890,50 02/02/2026 07:00 02/02/2026 07:00"},
    };
    for (const Caso& c : casos) {
        const Registro r{{u"OP"_s, u"0000000001"_s},       {u"Produto"_s, u"PA-1"_s},
                         {u"Revisao"_s, u"01"_s},          {u"Descricao"_s, u"Produto"_s},
                         {u"Quantidade"_s, QString::fromUtf8(c.quantidade)},
                         {u"Horas"_s, QString::fromUtf8(c.horas)},
                         {u"DataSugestao"_s, u"02/02/2026"_s}, {u"HoraSugestao"_s, u"07:00"_s},
                         {u"DataInicio"_s, u"02/02/2026"_s},   {u"HoraInicio"_s, u"07:00"_s}};
        EXPECT_EQ(LinhaImpressaProgramacao(r).join(u'|').toStdString(), c.linha);
    }
}
