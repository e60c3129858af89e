// The copy of a subcentre's month of shifts: which subcentres it reaches (a production sequence,
// a machine with shift rows in the month or before it, the range, never the source), what each
// target's machines get (its first work centre only; the reserve machine of a target whose rows
// lie before the month; an all-unticked source), the set-based and per-statement saves alike, and
// a locked target left as it was while the copy goes on (target by target after the set-based copy
// of all of them met the lock).

#include "ocupacao/Planta.h"

#include "common/capacidade/CapacidadeDiaria.h"
#include "platform/Db.h"
#include "sfc/tabelas/CopiaTurnos.h"
#include "sfc/tabelas/frmMovSFCCopiaTurnos.h"
#include "sfc/tabelas/frmMovSFCTurnos.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <QLabel>
#include <QLineEdit>

#include <QFocusEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// March 2026: the 2nd and 3rd worked, the 4th not. SB01 is the source. SB02: K6, K7 in CT01.
// SB03: R1, rows only before March. SB04: M1 in CT01 and M2 in CT02. SB05 has shifts but no
// production sequence; SB06 a sequence but no machine with shifts.
void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    for (const char* d : {"20260302", "20260303"})
        p.dia(S(d), S("001"), {8, 8});
    p.dia(S("20260304"), S("000"), {8, 8});
    int n = 0;
    for (const char* sub : {"SB01", "SB02", "SB03", "SB04", "SB05", "SB06"}) {
        db.insere(S("GRLASBCT"), {{S("EMPRESA"), S("01")}, {S("SUBCENTRO"), S(sub)}, {S("DESC_SUBCENTRO"), S(sub)}});
        if (QString(S(sub)) != S("SB05"))
            db.insere(S("CPRASQPR"), {{S("ASQPR_SUBCENTRO"), S(sub)}, {S("ASQPR_COD_ITEM"), S("P1")},
                                      {S("ASQPR_SEQUENCIA"), QString::number(++n).rightJustified(3, QLatin1Char('0'))}});
    }
    const struct {
        const char *maq, *centro, *sub, *dia;
    } maquinas[] = {{"K1", "CT01", "SB01", "20260302"}, {"K6", "CT01", "SB02", "20260302"},
                    {"K7", "CT01", "SB02", "20260303"}, {"R1", "CT03", "SB03", "20260201"},
                    {"M2", "CT02", "SB04", "20260302"}, {"M1", "CT01", "SB04", "20260303"},
                    {"X1", "CT01", "SB05", "20260302"}};
    for (const auto& m : maquinas) {
        p.maquina(S(m.maq), S(m.centro), S(m.sub), 50.0);
        p.turnos(S(m.maq), S(m.dia), S("NNNNNNNNS"));
    }
    p.maquina(S("Z1"), S("CT01"), S("SB06"), 100.0);
}

// The source's three days: shifts 1 and 2 on the working days (16 h a machine, 12 h of a reserve
// machine), or nothing ticked.
capacidade::TurnosSubcentro Origem(bool marcados) { return TurnosDeMarco(S("CT01"), S("SB01"), S("K1"), 12, marcados); }

// Rows of the targets: "machine date flags" and "table resource date gross capacity".
QStringList Linhas(BancoTeste& db)
{
    QStringList r;
    for (auto rs = db.bd().consulta(S("SELECT ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, "
                                      "ACTCT_NUM_TUR_09 FROM CPRACTCT WHERE ACTCT_DATA_INI >= '20260301' ORDER BY 1, 2"));
         !rs.eof(); rs.proximo())
        r << rs.texto(0).trimmed() + S(" ") + rs.texto(1) + S(" ") + rs.texto(2) + rs.texto(3) + rs.texto(4);
    for (auto rs = db.bd().consulta(S("SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, "
                                      "ACCMO_TEMPO_CAPAC FROM CPRACCMO ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo())
        r << rs.texto(0).trimmed() + S(" ") + rs.texto(1).trimmed() + S(" ") + rs.texto(2) + S(" ") +
                 QString::number(rs.campo(3).toDouble(), 'f', 2) + S(" ") + QString::number(rs.campo(4).toDouble(), 'f', 2);
    return r;
}

QStringList Aparados(const QStringList& l)
{
    QStringList r;
    for (const QString& s : l)
        r << s.trimmed();
    return r;
}

} // namespace

TEST(CopiaTurnos, DestinosDaFaixaComSequenciaEMaquinaComTurnosNoMesOuAntes)
{
    BancoTeste db;
    MontaPlanta(db);
    struct Caso {
        const char *ini, *fim;
        QStringList destinos;
    };
    const Caso casos[] = {
        {"", "ZZZZZZZZZZZZZZZ", {S("SB02"), S("SB03"), S("SB04")}},
        {"SB01", "SB01", {}}, // only the source
        {"SB03", "SB04", {S("SB03"), S("SB04")}},
        {"SB05", "SB06", {}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Aparados(SubcentrosDestino(db.ctx(), S("202603"), S("SB01"), {S(k.ini), S(k.fim)})), k.destinos)
            << k.ini << "-" << k.fim;
    // In January SB02 and SB04 have no row yet; SB03's row is from February.
    EXPECT_TRUE(SubcentrosDestino(db.ctx(), S("202601"), S("SB01"), {S(""), S("ZZZ")}).isEmpty());
    // The pick list: the same subcentres without the range.
    QStringList lista;
    for (auto rs = db.bd().consulta(SqlSubcentrosDestino(db.ctx(), S("202603"), S("SB02"), std::nullopt)); !rs.eof();
         rs.proximo())
        lista << rs.texto(0).trimmed() + S("|") + rs.texto(1).trimmed();
    EXPECT_EQ(lista, (QStringList{S("SB01|SB01"), S("SB03|SB03"), S("SB04|SB04")}));
}

TEST(CopiaTurnos, CadaMaquinaDoPrimeiroCentroDeCadaDestinoRecebeOMesNosDoisModos)
{
    QStringList anteriores;
    for (const capacidade::Gravacao modo : {capacidade::Gravacao::Conjunto, capacidade::Gravacao::PorComando}) {
        SCOPED_TRACE(modo == capacidade::Gravacao::Conjunto ? "conjunto" : "por comando");
        BancoTeste db;
        MontaPlanta(db);
        const QStringList destinos = SubcentrosDestino(db.ctx(), S("202603"), S("SB01"), {S(""), S("ZZZZZZZZZZZZZZZ")});
        const long long antes = db.bd().comandosEnviados();
        const ResultadoCopia r = CopiaTurnos(db.ctx(), Origem(true), S("202603"), destinos, modo);
        ASSERT_FALSE(r.erro) << r.erro->what();
        EXPECT_EQ(Aparados(r.copiados), (QStringList{S("SB02"), S("SB03"), S("SB04")}));
        if (modo == capacidade::Gravacao::Conjunto) {
            EXPECT_LE(db.bd().comandosEnviados() - antes, 20) << "a few statements for all the targets";
        }
        const QStringList linhas = Linhas(db);
        // K6, K7 (SB02) and M1 (SB04's first work centre, CT01) get the month; M2 (CT02) keeps its
        // own row; SB03's rows lie before March: its reserve machine R1 gets every day.
        EXPECT_EQ(linhas.filter(QRegularExpression(S("^[A-Z][0-9] 2026"))),
                  (QStringList{S("K1 20260302 NNS"), S("K6 20260302 SSN"), S("K6 20260303 SSN"), S("K6 20260304 NNN"),
                               S("K7 20260302 SSN"), S("K7 20260303 SSN"), S("K7 20260304 NNN"),
                               S("M1 20260302 SSN"), S("M1 20260303 SSN"), S("M1 20260304 NNN"),
                               S("M2 20260302 NNS"),
                               S("R1 20260302 SSN"), S("R1 20260303 SSN"), S("R1 20260304 NNN"),
                               S("X1 20260302 NNS")}));
        // Machines at 50 %: 16 h gross, 8 h capacity; the reserve machine its 12 h; the sums.
        EXPECT_EQ(linhas.filter(S(" 20260302 ")).filter(QRegularExpression(S("^(MAQN|SBCT|CTRB)"))),
                  (QStringList{S("CTRB CT01 20260302 48.00 24.00"), S("CTRB CT03 20260302 16.00 12.00"),
                               S("MAQN K6 20260302 16.00 8.00"), S("MAQN K7 20260302 16.00 8.00"),
                               S("MAQN M1 20260302 16.00 8.00"), S("MAQN R1 20260302 16.00 12.00"),
                               S("SBCT SB02 20260302 32.00 16.00"), S("SBCT SB03 20260302 16.00 12.00"),
                               S("SBCT SB04 20260302 16.00 8.00")}));
        if (!anteriores.isEmpty()) {
            EXPECT_EQ(linhas, anteriores) << "the per-statement save writes the same rows";
        }
        anteriores = linhas;
    }
}

TEST(CopiaTurnos, MaquinasDeFatoresDiferentesRecebemCadaUmaAsSuasHorasNosDoisModos)
{
    // The set-based copy computes the hours once per factor and day and hands each machine the
    // hours of its own factor: K6 at 50 %, K7 at 33.33 % (16 h x 0.3333 = 5.3328, rounded), M1 at
    // 80 %, the reserve machine R1 the source's 12 h.
    QStringList anteriores;
    for (const capacidade::Gravacao modo : {capacidade::Gravacao::Conjunto, capacidade::Gravacao::PorComando}) {
        SCOPED_TRACE(modo == capacidade::Gravacao::Conjunto ? "conjunto" : "por comando");
        BancoTeste db;
        MontaPlanta(db);
        db.bd().executa(S("UPDATE CPRACCTR SET ACCTR_FATOR_APROV = 33.33 WHERE ACCTR_MAQUINA = 'K7'"));
        db.bd().executa(S("UPDATE CPRACCTR SET ACCTR_FATOR_APROV = 80 WHERE ACCTR_MAQUINA = 'M1'"));
        const ResultadoCopia r = CopiaTurnos(db.ctx(), Origem(true), S("202603"), {S("SB02"), S("SB03"), S("SB04")}, modo);
        ASSERT_FALSE(r.erro) << r.erro->what();
        QStringList linhas;
        for (auto rs = db.bd().consulta(S("SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_IMPRE, "
                                          "ACCMO_TEMPO_CAPAC FROM CPRACCMO WHERE ACCMO_DATA = '20260302' ORDER BY 1, 2"));
             !rs.eof(); rs.proximo()) {
            QString l = rs.texto(0).trimmed() + S(" ") + rs.texto(1).trimmed();
            for (int i = 2; i < 5; ++i)
                l += S(" ") + QString::number(rs.campo(i).toDouble(), 'f', 2);
            linhas << l;
        }
        EXPECT_EQ(linhas, (QStringList{S("CTRB CT01 48.00 21.87 26.13"), S("CTRB CT03 16.00 0.00 12.00"),
                                       S("MAQN K6 16.00 8.00 8.00"), S("MAQN K7 16.00 10.67 5.33"),
                                       S("MAQN M1 16.00 3.20 12.80"), S("MAQN R1 16.00 0.00 12.00"),
                                       S("SBCT SB02 32.00 18.67 13.33"), S("SBCT SB03 16.00 0.00 12.00"),
                                       S("SBCT SB04 16.00 3.20 12.80")}));
        if (!anteriores.isEmpty()) {
            EXPECT_EQ(linhas, anteriores) << "the per-statement save writes the same rows";
        }
        anteriores = linhas;
    }
}

TEST(CopiaTurnos, CopiaDeNovoSoAtualizaAsLinhasQueMudam)
{
    // The month copied again: the same source updates no row (triggers refuse every update); a
    // source whose 3rd changed updates only that day's rows, and the per-statement copy then
    // writes the same rows again. (SB03 is left out: its reserve machine, once copied to, has
    // shift rows in the month and is copied to as a machine of its own.)
    BancoTeste db;
    MontaPlanta(db);
    const QStringList destinos{S("SB02"), S("SB04")};
    ASSERT_FALSE(CopiaTurnos(db.ctx(), Origem(true), S("202603"), destinos, capacidade::Gravacao::Conjunto).erro);
    capacidade::TurnosSubcentro mudou = Origem(true);
    mudou.dias[1].turnos[2] = true;
    mudou.dias[1].bruto = 24;
    mudou.dias[1].capacidadeReserva = 18;
    const struct {
        capacidade::TurnosSubcentro origem;
        QString atualizaveis; // the date whose rows may be updated
    } casos[] = {{Origem(true), QString()}, {mudou, S("20260303")}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.atualizaveis.toStdString());
        db.recusa(S("capacidade"), S("CPRACCMO"), S("UPDATE"), S("NEW.ACCMO_DATA <> '") + k.atualizaveis + S("'"));
        db.recusa(S("turnos"), S("CPRACTCT"), S("UPDATE"), S("NEW.ACTCT_DATA_INI <> '") + k.atualizaveis + S("'"));
        const ResultadoCopia r = CopiaTurnos(db.ctx(), k.origem, S("202603"), destinos, capacidade::Gravacao::Conjunto);
        ASSERT_FALSE(r.erro) << r.erro->what();
        EXPECT_EQ(Aparados(r.copiados), destinos);
        db.retiraRecusa(S("capacidade"), S("CPRACCMO"));
        db.retiraRecusa(S("turnos"), S("CPRACTCT"));
        const QStringList linhas = Linhas(db);
        ASSERT_FALSE(CopiaTurnos(db.ctx(), k.origem, S("202603"), destinos, capacidade::Gravacao::PorComando).erro);
        EXPECT_EQ(Linhas(db), linhas);
    }
    EXPECT_EQ(Linhas(db).filter(S(" 20260303 ")).filter(QRegularExpression(S("^(K6|MAQN K6|SBCT SB02) "))),
              (QStringList{S("K6 20260303 SSN"), S("MAQN K6 20260303 24.00 12.00"), S("SBCT SB02 20260303 48.00 24.00")}));
}

TEST(CopiaTurnos, OrigemSemTurnosZeraOsDestinos)
{
    BancoTeste db;
    MontaPlanta(db);
    const ResultadoCopia r = CopiaTurnos(db.ctx(), Origem(false), S("202603"), {S("SB02")});
    ASSERT_FALSE(r.erro);
    const QStringList linhas = Linhas(db);
    EXPECT_EQ(linhas.filter(QRegularExpression(S("^K[67] "))),
              (QStringList{S("K6 20260302 NNN"), S("K6 20260303 NNN"), S("K6 20260304 NNN"), S("K7 20260302 NNN"),
                           S("K7 20260303 NNN"), S("K7 20260304 NNN")}));
    for (const QString& l : linhas.filter(QRegularExpression(S("^(MAQN K|SBCT SB02)"))))
        EXPECT_TRUE(l.endsWith(S(" 0.00 0.00"))) << l.toStdString();
}

TEST(CopiaTurnos, DestinoBloqueadoFicaComoEstavaEACopiaSegue)
{
    BancoTeste db;
    MontaPlanta(db);
    Planta(db).capacidade(S("SBCT"), S("SB03"), S("20260302"), 5, 0, 5, 0);
    const QStringList antes = Linhas(db);
    // Another connection holds SB03's subcentre row (on SQLite any write holds the whole file).
    auto outro = plat::BancoDados::abre(db.stringConexao());
    outro->iniciaTransacao();
    outro->executa(S("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 9 WHERE ACCMO_RECURSO = 'SB03'"));
    db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
    const ResultadoCopia r =
        CopiaTurnos(db.ctx(), Origem(true), S("202603"), {S("SB02"), S("SB03"), S("SB04")}, capacidade::Gravacao::Conjunto);
    outro->desfaz();
    ASSERT_FALSE(r.erro) << r.erro->what();
    const QStringList depois = Linhas(db);
    EXPECT_TRUE(depois.filter(QRegularExpression(S("^(R1 |MAQN R1|SBCT SB03|CTRB CT03)"))) ==
                antes.filter(QRegularExpression(S("^(R1 |MAQN R1|SBCT SB03|CTRB CT03)"))))
        << "the locked target as it was";
    if (EmPostgreSql()) {
        EXPECT_EQ(Aparados(r.copiados), (QStringList{S("SB02"), S("SB04")}));
        EXPECT_EQ(Aparados(r.bloqueados), QStringList{S("SB03")});
        EXPECT_EQ(depois.filter(S("SBCT SB02 20260302")), QStringList{S("SBCT SB02 20260302 32.00 16.00")});
    } else {
        EXPECT_EQ(Aparados(r.bloqueados), (QStringList{S("SB02"), S("SB03"), S("SB04")})) << "each target tried";
        EXPECT_EQ(depois, antes);
    }
}

TEST(CopiaTurnos, LinhaJaCertaPresaPorOutroUsuarioBloqueiaOsDestinosQueAGravam)
{
    // The month copied again finds every row right and changes none; a row another user holds
    // still stops each target that writes it (on SQLite any write holds the whole file).
    const struct {
        const char *tabela, *onde;
        QStringList bloqueados; // on PostgreSQL
    } casos[] = {
        {"CPRACTCT", "ACTCT_MAQUINA = 'K6' AND ACTCT_DATA_INI = '20260303'", {S("SB02")}},
        {"CPRACCMO", "ACCMO_TABELA = 'MAQN' AND ACCMO_RECURSO = 'M1' AND ACCMO_DATA = '20260304'", {S("SB04")}},
        {"CPRACCMO", "ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = 'SB02' AND ACCMO_DATA = '20260302'", {S("SB02")}},
        {"CPRACCMO", "ACCMO_TABELA = 'CTRB' AND ACCMO_RECURSO = 'CT01' AND ACCMO_DATA = '20260302'", {S("SB02"), S("SB04")}},
    };
    const QStringList destinos{S("SB02"), S("SB04")};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.onde);
        BancoTeste db;
        MontaPlanta(db);
        ASSERT_FALSE(CopiaTurnos(db.ctx(), Origem(true), S("202603"), destinos, capacidade::Gravacao::Conjunto).erro);
        const QStringList antes = Linhas(db);
        auto outro = plat::BancoDados::abre(db.stringConexao());
        outro->iniciaTransacao();
        const QString coluna = QString(S(k.tabela)) == S("CPRACTCT") ? S("ACTCT_DATA_FIN") : S("ACCMO_TEMPO_PLANE");
        ASSERT_EQ(outro->executa(S("UPDATE ") + S(k.tabela) + S(" SET ") + coluna + S(" = ") + coluna + S(" WHERE ") + S(k.onde)),
                  1);
        db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
        const ResultadoCopia r =
            CopiaTurnos(db.ctx(), Origem(true), S("202603"), destinos, capacidade::Gravacao::Conjunto);
        outro->desfaz();
        ASSERT_FALSE(r.erro) << r.erro->what();
        EXPECT_EQ(Aparados(r.bloqueados), EmPostgreSql() ? k.bloqueados : destinos);
        EXPECT_EQ(Linhas(db), antes);
    }
}

TEST(CopiaTurnos, DialogoConfereAFaixaNoSeuPeriodoEFimCancela)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas m;
    QList<std::optional<FaixaSubcentros>> fins;
    const auto fim = [&](std::optional<FaixaSubcentros> f) { fins << f; };
    auto d = std::make_unique<frmMovSFCCopiaTurnos>(db.ctx(), S("202603"), S("SB01"), S("Solda"), fim);
    // The range first in the tab order, the month after the buttons.
    d->show();
    QApplication::processEvents();
    EXPECT_EQ(PrimeiroDaTabulacao(d.get()), d->txtSubcentroInicial);
    EXPECT_EQ(d->focusWidget(), d->txtSubcentroInicial);
    EXPECT_EQ(d->cmdFim()->nextInFocusChain(), d->txtPeriodoIni);
    EXPECT_EQ(d->txtPeriodoIni->text(), S("03/2026"));
    EXPECT_FALSE(d->txtSubCentro->isEnabled());
    EXPECT_EQ(d->txtSubcentroFinal->text(), QString(15, QLatin1Char('Z')));
    // A range holding only the source; then the dialog's own month, January, without targets.
    d->txtSubcentroInicial->setText(S("SB01"));
    d->txtSubcentroFinal->setText(S("SB01"));
    d->cmdConfirma_Click();
    d->txtSubcentroFinal->setText(S("ZZZ"));
    d->txtPeriodoIni->setText(S("012026"));
    d->cmdConfirma_Click();
    EXPECT_EQ(m.textos(), (QStringList{kMsgSemDestinoCopia, kMsgSemDestinoCopia}));
    EXPECT_TRUE(fins.isEmpty());
    // March again; an apostrophe becomes a blank, the codes are padded.
    d->txtPeriodoIni->setText(S("032026"));
    d->txtSubcentroInicial->setText(S("SB'03"));
    d->cmdConfirma_Click();
    ASSERT_EQ(fins.size(), 1);
    ASSERT_TRUE(fins[0]);
    EXPECT_EQ(fins[0]->inicial, S("SB 03").leftJustified(15));
    EXPECT_EQ(fins[0]->final, S("ZZZ").leftJustified(15));

    // Closed with "&Fim": nothing handed over.
    d = std::make_unique<frmMovSFCCopiaTurnos>(db.ctx(), S("202603"), S("SB01"), S("Solda"), fim);
    d->close();
    ASSERT_EQ(fins.size(), 2);
    EXPECT_FALSE(fins[1]);
    EXPECT_EQ(m.textos().size(), 2);
}

TEST(CopiaTurnos, FormDoMesConfereFiltrosMostraOMesECopiaPeloDialogo)
{
    BancoTeste db;
    MontaPlanta(db);
    for (int d = 1; d <= 29; ++d)
        Planta(db).dia(S("202402") + QString::number(d).rightJustified(2, QLatin1Char('0')), S("001"), {8});
    MensagensGravadas m;
    frmMovSFCTurnos f(db.ctx());
    EXPECT_EQ(f.cmdFim()->text(), S("&Fim"));
    struct Caso {
        const char* periodo;
        const char* mensagem;
    };
    for (const Caso& k : {Caso{"", "Período inválido, não pode estar em branco"}, Caso{"132026", "Mês inválido, verifique e corrija"},
                          Caso{"002026", "Mês inválido, verifique e corrija"}, Caso{"022024", ""}}) {
        const auto antes = m.textos().size();
        f.txtPeriodoIni->setText(S(k.periodo));
        EXPECT_EQ(f.checaPeriodo(), !*k.mensagem) << k.periodo;
        EXPECT_EQ(m.textos().mid(antes), *k.mensagem ? QStringList{S(k.mensagem)} : QStringList()) << k.periodo;
    }
    // A two-digit year gets its century when the box is left, by the rule of the date boxes.
    for (auto [digitado, mes] : {std::pair{"0224", "022024"}, std::pair{"0595", "051995"}}) {
        f.txtPeriodoIni->setText(S(digitado));
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.txtPeriodoIni, &sai);
        EXPECT_EQ(f.txtPeriodoIni->text().remove(QLatin1Char('/')).trimmed(), S(mes)) << digitado;
    }
    f.txtPeriodoIni->setText(S("022024"));
    // A subcentre with shifts but no production sequence is refused.
    f.txtSubCentroFiltro->setText(S("SB05"));
    EXPECT_FALSE(f.checaSubcentro());
    EXPECT_EQ(m.textos().last(), S("Não existem OPs com produtos seqüêncializados para o Subcentro/Período informado."));
    EXPECT_FALSE(f.cmdCopia->isEnabled());
    // A leap February: 29 day rows.
    f.txtSubCentroFiltro->setText(S("SB02"));
    ASSERT_TRUE(f.checaSubcentro());
    EXPECT_EQ(f.matriz().dias.size(), 29);
    EXPECT_FALSE(f.txtDia[29]->isVisibleTo(&f));

    // March: the copy cancelled, then confirmed for SB02 to SB03.
    f.txtPeriodoIni->setText(S("032026"));
    ASSERT_TRUE(f.checaPeriodo());
    f.txtSubCentroFiltro->setText(S("SB01"));
    ASSERT_TRUE(f.checaSubcentro());
    const auto antes = m.textos().size();
    f.cmdCopia_Click();
    ASSERT_NE(f.copia(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    f.copia()->close();
    QApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(m.textos().mid(antes).filter(kMsgCopiaCancelada).size(), 1);
    f.cmdCopia_Click();
    ASSERT_NE(f.copia(), nullptr);
    f.copia()->txtSubcentroInicial->setText(S("SB02"));
    f.copia()->txtSubcentroFinal->setText(S("SB03"));
    f.copia()->cmdConfirma_Click();
    QApplication::processEvents();
    const QStringList linhas = Linhas(db);
    EXPECT_EQ(linhas.filter(QRegularExpression(S("^SBCT SB0[234] 20260302"))).size(), 2) << linhas.join(S("\n")).toStdString();
    EXPECT_TRUE(f.isEnabled());
}
