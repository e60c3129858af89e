// The sales forecast: import of a text file, deletion, firming into MSV deliveries (one per
// forecast row, or an equal share on the days of its month).

#include "msv/PlantaMSV.h"

#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "support/Golden.h"
#include "support/OutroPrograma.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "tools/gerador/Demonstracao.h"
#include "schema/Esquema.h"
#include "tools/gerador/Gerador.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <tuple>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;
using namespace qor::previsao;

namespace {

// The plant of the MSV tests with a production calendar for February to July 2026: the 1st
// and the weekends are not production days, so each month's first production day is a later
// one (March keeps the MSV plant's two weeks from the 2nd).
struct Previsao : PlantaMSV {
    Previsao()
    {
        for (QDate d(2026, 2, 1); d <= QDate(2026, 7, 31); d = d.addDays(1)) {
            if (d >= QDate(2026, 3, 2) && d <= QDate(2026, 3, 15))
                continue; // the MSV plant's two weeks
            const bool util = d.day() != 1 && d.dayOfWeek() < 6;
            banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))},
                                         {S("ACALE_DATA_SEQ"), 2000 + d.dayOfYear()},
                                         {S("ACALE_SEQ_PROD"), util ? S("001") : S("000")},
                                         {S("ACALE_SEQ_ADM"), util ? S("001") : S("000")}});
        }
    }
    void Linha(const QString& produto, const QString& periodo, double qtd, const QString& firme = S("N"),
               double ajustada = -1)
    {
        banco.insere(S("DEMANDAMPS"), {{S("CODIGOEMP"), S("01")}, {S("PRODUTO"), Pad(produto, 16)},
                                       {S("PERIODO"), periodo}, {S("QTDPREVISTA"), qtd},
                                       {S("QTDAJUSTADA"), ajustada < 0 ? qtd : ajustada}, {S("FIRME"), firme}});
    }
    QStringList Previsoes()
    {
        QStringList r;
        for (auto rs = c.bd().consulta(S("SELECT PRODUTO, PERIODO, QTDAJUSTADA, FIRME FROM DEMANDAMPS ORDER BY 1, 2"));
             !rs.eof(); rs.proximo())
            r << rs.texto(S("PRODUTO")).trimmed() + S(" ") + rs.texto(S("PERIODO")) + S(" ") +
                     QString::number(rs.campo(S("QTDAJUSTADA")).toDouble()) + S(" ") + rs.texto(S("FIRME"));
        return r;
    }
    // The deliveries of PROD-A/PROD-B as "product date qty original/ordered status/statusCM currency options".
    QStringList Entregas()
    {
        QStringList r;
        for (auto rs = c.bd().consulta(S("SELECT * FROM VNDAMSET ORDER BY AMSET_PRODUTO, AMSET_ENTRE_CONT"));
             !rs.eof(); rs.proximo())
            r << rs.texto(S("AMSET_APLICACAO")).trimmed() + S(" ") + rs.texto(S("AMSET_PRODUTO")).trimmed() + S(" ") +
                     rs.texto(S("AMSET_ENTRE_CONT")) + S(" p") + rs.texto(S("AMSET_PRIORIDADE")) + S(" ") +
                     QString::number(rs.campo(S("AMSET_QTD_ORIGINAL")).toDouble()) + S("/") +
                     QString::number(rs.campo(S("AMSET_QTD_ENC")).toDouble()) + S(" [") + rs.texto(S("AMSET_FLAGS")) +
                     S("|") + rs.texto(S("AMSET_FLAGS_CM")) + S("] ") + rs.texto(S("AMSET_ENTREG_PREV"));
        return r;
    }
    ParametrosFirme Marco(const QString& aplicacao = S("ESTOQUE"))
    {
        ParametrosFirme p;
        p.dataInicial = S("20260301");
        p.dataFinal = S("20260331");
        p.produtoInicial = Pad(QString(), 16);
        p.produtoFinal = S("ZZZZZZZZZZZZZZZZ");
        p.aplicacao = aplicacao;
        return p;
    }
};

} // namespace

TEST(PrevisaoVendas, PeriodosDaImportacao)
{
    Previsao p;
    EXPECT_EQ(PeriodosImportacao(p.c, QDate(2026, 1, 31)),
              (QStringList{S("20260202"), S("20260302"), S("20260402"), S("20260504"), S("20260602"), S("20260702")}))
        << "the months after January, each from its first; the 1st and weekends are no production days";
    p.banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), S("20260105")}, {S("ACALE_DATA_SEQ"), 1999},
                                   {S("ACALE_SEQ_PROD"), S("001")}, {S("ACALE_SEQ_ADM"), S("001")}});
    EXPECT_EQ(PeriodosImportacao(p.c, QDate(2025, 12, 15)),
              (QStringList{S("20260105"), S("20260202"), S("20260302"), S("20260402"), S("20260504"), S("20260602")}))
        << "from December: January to June of the next year";
    // A month without production days within the search: nothing at all.
    p.banco.bd().executa(S("UPDATE CPRACALE SET ACALE_SEQ_PROD = '000' WHERE ACALE_DATA >= '20260501'"));
    EXPECT_TRUE(PeriodosImportacao(p.c, QDate(2026, 1, 31)).isEmpty());
    ResultadoImportacao r =
        ImportaLinhas(p.c, S("x"), {S("PROD-A;1;1;1;1;1;1")}, S(";"), PeriodosImportacao(p.c, QDate(2026, 1, 31)),
                      [](const QString&) {});
    EXPECT_TRUE(r.erroCalendario);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 0);
}

TEST(PrevisaoVendas, ImportacaoDoArquivo)
{
    Previsao p;
    const QStringList periodos = PeriodosImportacao(p.c, QDate(2026, 1, 31));
    ASSERT_EQ(periodos.size(), 6);
    p.Linha(S("PROD-B"), periodos[1], 4, S("S")); // a firmed month
    const QStringList arquivo = LinhasDoArquivo(QByteArray("PROD-A;10;0;dez;-5;2,5;7;99\r\n"
                                                           "\r\n"
                                                           "PROD-A 10\n"
                                                           "NAO-EXISTE;1\n"
                                                           "PROD-B;1.000,5;8\n"
                                                           "PROD-B              XXXX;0;0;3\n"));
    ASSERT_EQ(arquivo.size(), 6);
    QStringList ocorrencias;
    const auto anota = [&](const QString& t) { ocorrencias << t; };
    ResultadoImportacao r = ImportaLinhas(p.c, S("/dados/PREV.TXT"), arquivo, S(";"), periodos, anota);
    EXPECT_EQ(r.linhas, 6);
    EXPECT_EQ(r.inseridas, 5);
    EXPECT_EQ(p.Previsoes(), (QStringList{S("PROD-A 20260202 10 N"), S("PROD-A 20260602 2.5 N"),
                                          S("PROD-A 20260702 7 N"), S("PROD-B 20260202 1000.5 N"),
                                          S("PROD-B 20260302 4 S"), S("PROD-B 20260402 3 N")}))
        << "0, a word and a negative create nothing (the last two listed); a short line's missing months count 0 (never the previous "
           "line's); the 20-character code is looked up by its first 16; the firmed month stays";
    EXPECT_EQ(ocorrencias,
              (QStringList{S("Processando Arquivo /dados/PREV.TXT linha: 1."),
                           S("Quantidade inválida, período não será importado. Linha 1. Período: 20260402. Valor: dez."),
                           S("Quantidade inválida, período não será importado. Linha 1. Período: 20260504. Valor: -5."),
                           S("Tamanho do registro do arquivo inválido : 0."),
                           S("Verifique o delimitador usado : PROD-A 10."),
                           S("Processando Arquivo /dados/PREV.TXT linha: 4."),
                           S("Produto inválido, registro não será aceito. Linha 4. Valor: NAO-EXISTE      ."),
                           S("Processando Arquivo /dados/PREV.TXT linha: 5."),
                           S("Produto/Período já foi importado: PROD-B           20260302 4.00."),
                           S("Processando Arquivo /dados/PREV.TXT linha: 6."),
                           S("Produto/Período já foi importado: PROD-B           20260202 1000.50."),
                           S("Produto/Período já foi importado: PROD-B           20260302 4.00.")}));

    // The same file again creates nothing and reports each month present.
    ocorrencias.clear();
    r = ImportaLinhas(p.c, S("/dados/PREV.TXT"), arquivo, S(";"), periodos, anota);
    EXPECT_EQ(r.inseridas, 0);
    EXPECT_EQ(ocorrencias.filter(S("já foi importado")).size(), 3 + 3 + 3);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 6);
    EXPECT_EQ(p.Texto(S("SELECT CODIGOMATRICULA FROM DEMANDAMPS WHERE PRODUTO = 'PROD-A' AND PERIODO = '20260202'"))
                  .trimmed(),
              p.c.gMatricula.trimmed());

    // An apostrophe in a code reaches SQL as text, not as SQL.
    ocorrencias.clear();
    ImportaLinhas(p.c, S("x"), {S("PROD'A;1")}, S(";"), periodos, anota);
    EXPECT_EQ(ocorrencias.value(1), S("Produto inválido, registro não será aceito. Linha 1. Valor: PROD'A          ."));
    EXPECT_TRUE(p.c.falhas.vazia());

    // Deleting the forecast to be firmed keeps the firmed rows.
    EXPECT_EQ(ExcluiPrevisaoAFirmar(p.c), 5);
    EXPECT_EQ(p.Previsoes(), QStringList{S("PROD-B 20260302 4 S")});
}

// Lines imported in blocks give the rows and notes of the same lines imported one at a time: a
// product again further on (in the same block and in the next) finds the months an earlier line
// wrote, as stored (2,345 is stored and noted 2.35), and a month present before stays.
TEST(PrevisaoVendas, ImportacaoEmBlocosIgualLinhaALinha)
{
    Previsao p;
    const QStringList periodos = PeriodosImportacao(p.c, QDate(2026, 1, 31));
    ASSERT_EQ(periodos.size(), 6);
    p.Linha(S("PROD-B"), periodos[1], 4, S("S"));
    const QStringList arquivo{S("PROD-A;2,345;0,004;;x"), S(""),        S("PROD-B;1;1;1"),
                              S("NAO-EXISTE;1;2"),        S("PROD-A;7;7;7;7;7;7"), S("PROD-A 9"),
                              S("PROD-B;0;0;5;5;5;5"),    S("PROD-A;1;1;1;1;1;1;1")};
    const auto importa = [&](int porBloco) {
        p.Linha(S("PROD-A"), periodos[5], 1.5);
        QStringList r;
        const ResultadoImportacao ri = ImportaLinhas(p.c, S("P.TXT"), arquivo, S(";"), periodos,
                                                     [&](const QString& t) { r << t; }, porBloco);
        r << S("linhas ") + QString::number(ri.linhas) + S(", gravadas ") + QString::number(ri.inseridas);
        r << p.Previsoes();
        ExcluiPrevisaoAFirmar(p.c);
        return r;
    };
    const QStringList umaAUma = importa(1);
    EXPECT_TRUE(umaAUma.contains(S("Produto/Período já foi importado: PROD-A           20260202 2.35.")));
    EXPECT_TRUE(umaAUma.contains(S("linhas 8, gravadas 10"))) << umaAUma.join(S("\n")).toStdString();
    for (int porBloco : {3, kLinhasPorBloco})
        EXPECT_EQ(importa(porBloco), umaAUma) << porBloco;
    EXPECT_TRUE(p.c.falhas.vazia());
}

namespace {

// The lines of a content as the bounded reader hands them over ("#<length>" for a line too long).
QStringList LidasDe(const QByteArray& conteudo, qsizetype maximo)
{
    QBuffer b;
    b.setData(conteudo);
    b.open(QIODevice::ReadOnly);
    LeitorLinhas leitor(b, maximo);
    QStringList r;
    for (LinhaLida l; leitor.proxima(l);)
        r << (l.longa ? S("#") + QString::number(l.tamanho) : l.texto);
    return r;
}

// A file produced while it is read: pieces repeated, without ever holding the whole; it may
// fail after its last piece as a broken disk or network share does.
class ArquivoGerado : public QIODevice {
public:
    ArquivoGerado(QList<QPair<QByteArray, qint64>> pecas, bool falhaNoFim = false)
        : pecas_(std::move(pecas)), falha_(falhaNoFim)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 maiorLeitura = 0;

protected:
    qint64 readData(char* dados, qint64 max) override
    {
        maiorLeitura = std::max(maiorLeitura, max);
        qint64 n = 0;
        while (n < max && i_ < pecas_.size()) {
            const QByteArray& p = pecas_[i_].first;
            const qint64 k = std::min<qint64>(max - n, p.size() - pos_);
            std::memcpy(dados + n, p.constData() + pos_, size_t(k));
            n += k;
            pos_ += k;
            if (pos_ == p.size()) {
                pos_ = 0;
                if (--pecas_[i_].second == 0)
                    ++i_;
            }
        }
        if (n == 0 && falha_) {
            setErrorString(S("Erro de entrada/saída"));
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QList<QPair<QByteArray, qint64>> pecas_;
    qsizetype i_ = 0;
    qint64 pos_ = 0;
    bool falha_;
};

} // namespace

TEST(PrevisaoVendas, TextoDoArquivo)
{
    EXPECT_EQ(LinhasDoArquivo(QByteArray("a\r\nb\n\nc\x80\xe7")), (QStringList{S("a"), S("b"), S(""), S("c€ç")}));
    EXPECT_EQ(LinhasDoArquivo(QByteArray("a\n")), QStringList{S("a")});
    // The bounded reader gives the same lines, and the length of a line over its limit.
    EXPECT_EQ(LidasDe(QByteArray("a\r\nb\n\nc\x80\xe7"), 8), (QStringList{S("a"), S("b"), S(""), S("c€ç")}));
    EXPECT_EQ(LidasDe(QByteArray("12345678\r\n123456789\nabc\r\n123456789\r\n"), 8),
              (QStringList{S("12345678"), S("#9"), S("abc"), S("#9")}))
        << "the limit itself passes, with or without a carriage return";
    EXPECT_TRUE(LidasDe(QByteArray(), 8).isEmpty());
    // Lines across the reader's pieces, a carriage return at the end of one piece.
    const QByteArray x(65535, 'x');
    EXPECT_EQ(LidasDe(x + "\r\nfim", 70000), (QStringList{QString::fromLatin1(x), S("fim")}));
    EXPECT_EQ(LidasDe(x + x + "\nfim\n", 1024), (QStringList{S("#131070"), S("fim")}));
}

// What a quantity field holds, on a "." connection and on a "," one: a number in the regional
// form, on a "." connection also a point as the decimal sign when it is the last separator.
TEST(PrevisaoVendas, QuantidadesDoArquivo)
{
    Contexto c;
    struct Caso {
        const char* texto;
        std::optional<double> ponto, virgula;
    };
    const std::optional<double> nada;
    const Caso casos[] = {
        {"1,5", 1.5, 1.5},
        {"2.5", 2.5, nada},
        {"1.234,50", 1234.5, 1234.5},
        {"1,234.50", nada, nada},
        {"1.234", 1.234, 1234},
        {"1.234.567", nada, 1234567},
        {"1.234.567,8", 1234567.8, 1234567.8},
        {"12.34,5", nada, nada},
        {" 10 ", 10, 10},
        {"0", 0, 0},
        {",5", 0.5, 0.5},
        {"5,", 5, 5},
        {"-7", nada, nada},
        {"+5", nada, nada},
        {"1e3", nada, nada},
        {"10 000", nada, nada},
        {"dez", nada, nada},
        {",", nada, nada},
        {"9999999999,99", 9999999999.99, 9999999999.99},
        {"10000000000", nada, nada},
        {"1,23456", 1.2346, 1.2346},
    };
    for (const Caso& k : casos) {
        c.gSepDecimal = S(".");
        EXPECT_EQ(QuantidadeArquivo(c, S(k.texto)), k.ponto) << k.texto << " on a \".\" connection";
        c.gSepDecimal = S(",");
        EXPECT_EQ(QuantidadeArquivo(c, S(k.texto)), k.virgula) << k.texto << " on a \",\" connection";
    }
}

// A quantity that is no number is listed with its line and period, never dropped unseen; a line
// longer than any product line is refused by its length and the lines after it still count; a
// file that fails while being read ends the import with what it wrote before.
TEST(PrevisaoVendas, ImportacaoListaOQueNaoLe)
{
    Previsao p;
    const QStringList periodos = PeriodosImportacao(p.c, QDate(2026, 1, 31));
    ASSERT_EQ(periodos.size(), 6);
    const qint64 campo = 100LL * 1024 * 1024;
    ArquivoGerado arquivo({{QByteArray("PROD-A;1,5;2.5;1.234,50;1,234.50;-7;1e3\r\n"), 1},
                           {QByteArray("PROD-B;"), 1},
                           {QByteArray(1024 * 1024, '9'), campo / (1024 * 1024)},
                           {QByteArray("\nPROD-B;0;0;0;0;0;4\n"), 1}},
                          true);
    QStringList ocorrencias;
    rusage antes{}, depois{};
    getrusage(RUSAGE_SELF, &antes);
    try {
        ImportaArquivo(p.c, S("P.TXT"), arquivo, S(";"), periodos, [&](const QString& t) { ocorrencias << t; });
        ADD_FAILURE() << "a read error ends the import";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), kErroLeituraArquivo);
    }
    EXPECT_EQ(p.Previsoes(), (QStringList{S("PROD-A 20260202 1.5 N"), S("PROD-A 20260302 2.5 N"),
                                          S("PROD-A 20260402 1234.5 N"), S("PROD-B 20260702 4 N")}));
    EXPECT_EQ(ocorrencias,
              (QStringList{
                  S("Processando Arquivo P.TXT linha: 1."),
                  S("Quantidade inválida, período não será importado. Linha 1. Período: 20260504. Valor: 1,234.50."),
                  S("Quantidade inválida, período não será importado. Linha 1. Período: 20260602. Valor: -7."),
                  S("Quantidade inválida, período não será importado. Linha 1. Período: 20260702. Valor: 1e3."),
                  S("Tamanho do registro do arquivo inválido, registro não será aceito. Linha 2. Tamanho: ") +
                      QString::number(campo + 7) + S("."),
                  S("Processando Arquivo P.TXT linha: 3.")}));
    getrusage(RUSAGE_SELF, &depois);
    EXPECT_LE(arquivo.maiorLeitura, 1024 * 1024) << "read in pieces";
    EXPECT_LT(depois.ru_maxrss - antes.ru_maxrss, 40 * 1024) << "kB: the long line is never held whole";
    EXPECT_TRUE(p.c.falhas.vazia());
}

// A device that never ends (or a file grown past any import file) stops at the bound with its
// message, at once.
TEST(PrevisaoVendas, ImportacaoDeArquivoSemFimParaNoLimite)
{
    Previsao p;
    const QStringList periodos = PeriodosImportacao(p.c, QDate(2026, 1, 31));
    ASSERT_EQ(periodos.size(), 6);
    QFile zero(S("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    QStringList ocorrencias;
    QElapsedTimer relogio;
    relogio.start();
    try {
        ImportaArquivo(p.c, S("/dev/zero"), zero, S(";"), periodos, [&](const QString& t) { ocorrencias << t; });
        ADD_FAILURE() << "the reading stops at the bound";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), kErroLeituraArquivo);
        EXPECT_EQ(e.descricao(), MsgArquivoGrande(kMaiorArquivoTexto));
    }
    EXPECT_LT(relogio.elapsed(), 1000);
    EXPECT_TRUE(ocorrencias.isEmpty());
    EXPECT_TRUE(p.Previsoes().isEmpty());
}

TEST(PrevisaoVendas, FirmeUmaEntregaPorLinha)
{
    Previsao p;
    p.Linha(S("PROD-A"), S("20260305"), 100);
    p.Linha(S("PROD-A"), S("20260310"), 50);
    p.Linha(S("PROD-B"), S("20260305"), 30, S("N"), 0); // adjusted to 0: not selected
    p.Linha(S("PROD-B"), S("20260306"), 20, S("S"));    // firmed already
    p.banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("SEM-DADOS")}, {S("AITCD_DESCRICAO"), S("x")}});
    p.Linha(S("SEM-DADOS"), S("20260305"), 5); // no ENGAITDT in the unit: skipped
    p.Linha(S("PROD-A"), S("20260401"), 5);    // out of the period
    // A delivery of priority 0 on the date already (typed in the MSV): kept as it is.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260310"), S("0"), 7);

    EXPECT_EQ(AplicacaoMSV(p.c, S("ESTOQUE")), std::optional<QString>(S("Estoque de produtos")));
    EXPECT_FALSE(AplicacaoMSV(p.c, S("FECHADA")));
    EXPECT_FALSE(AplicacaoMSV(p.c, S("SEM-MSV")));

    const ResultadoFirme r = FirmaPrevisao(p.c, p.Marco());
    EXPECT_EQ(r.desfecho, DesfechoFirme::Concluido);
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(r.firmadas, 2);
    EXPECT_EQ(r.entregasCriadas, 1);
    EXPECT_EQ(p.Entregas(), (QStringList{S("ESTOQUE PROD-A 20260305 p0 100/100 [ | ] 20260305"),
                                         S("ESTOQUE PROD-A 20260310 p0 7/7 [ | ] 20260310")}));
    EXPECT_EQ(p.Previsoes(), (QStringList{S("PROD-A 20260305 100 S"), S("PROD-A 20260310 50 S"),
                                          S("PROD-A 20260401 5 N"), S("PROD-B 20260305 0 N"), S("PROD-B 20260306 20 S"),
                                          S("SEM-DADOS 20260305 5 N")}));
    // One header (the existing one, of another customer), the new delivery with the plant's
    // MRP options and currency, its routing demand.
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);
    EXPECT_EQ(p.Texto(S("SELECT AMSET_MOEDA || AMSET_OVER_LAPYNG || AMSET_AJUSTA_DATA || AMSET_ANTECIPA_INI || "
                        "AMSET_REPLANEJA_DT || AMSET_USA_PREV_CON || AMSET_PRIM_EVENTO FROM VNDAMSET "
                        "WHERE AMSET_ENTRE_CONT = '20260305'")),
              S("US$  SNSNS0000000000"));
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("PERIODO = '20260305'")), 2);
    EXPECT_TRUE(p.c.falhas.vazia());

    // Nothing left: a blank final date selects nothing.
    ParametrosFirme semFim = p.Marco();
    semFim.dataFinal.clear();
    EXPECT_EQ(FirmaPrevisao(p.c, semFim).desfecho, DesfechoFirme::SemEntregas);
}

TEST(PrevisaoVendas, FirmeCriaUmCabecalhoEParaEmpresaSemCadastro)
{
    Previsao p;
    p.Linha(S("PROD-A"), S("20260305"), 10);
    p.Linha(S("PROD-A"), S("20260306"), 20);
    EXPECT_EQ(FirmaPrevisao(p.c, p.Marco(S("CLIENTE-X"))).entregasCriadas, 2);
    EXPECT_EQ(p.Texto(S("SELECT AMSVN_TIPO_EMP || AMSVN_CLIENTE || AMSVN_RESPONSAVEL FROM VNDAMSVN")), S("C0000101"));
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);

    p.banco.bd().executa(S("DELETE FROM SUPAEMPR"));
    p.Linha(S("PROD-B"), S("20260305"), 10);
    EXPECT_EQ(FirmaPrevisao(p.c, p.Marco()).desfecho, DesfechoFirme::EmpresaNaoCadastrada);
    p.banco.bd().executa(S("DELETE FROM GRLATABS WHERE ATABS_CODIGO_ALFA LIKE 'PARAM-SIS%'"));
    EXPECT_EQ(FirmaPrevisao(p.c, p.Marco()).desfecho, DesfechoFirme::SemEmpresa);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("FIRME = 'N'")), 1);
}

TEST(PrevisaoVendas, EntregaRecusadaDeixaALinhaAFirmar)
{
    QOR_SO_SQLITE();
    Previsao p;
    p.Linha(S("PROD-A"), S("20260305"), 10);
    p.Linha(S("PROD-B"), S("20260305"), 10);
    p.banco.bd().executa(S("CREATE TRIGGER RECUSA BEFORE INSERT ON VNDAMSET WHEN NEW.AMSET_PRODUTO LIKE 'PROD-A%' "
                           "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    const ResultadoFirme r = FirmaPrevisao(p.c, p.Marco());
    EXPECT_EQ(r.desfecho, DesfechoFirme::Interrompido);
    EXPECT_EQ(p.Previsoes(), (QStringList{S("PROD-A 20260305 10 N"), S("PROD-B 20260305 10 N")}))
        << "the failing row stays to be firmed; the run ends at an error it cannot judge";
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 0);
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 0) << "its header went with it";
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV")), 0);
    EXPECT_EQ(p.c.falhas.tamanho(), 1);
}

TEST(PrevisaoVendas, DistribuicaoMensal)
{
    Previsao p;
    EXPECT_DOUBLE_EQ(ParteDoDia(100, 3), 33.33);
    EXPECT_DOUBLE_EQ(ParteDoDia(0.7, 7), 0.1);
    p.Linha(S("PROD-A"), S("20260302"), 100);
    ParametrosFirme m = p.Marco();
    m.dias = {5, 10, 12};
    FirmaPrevisao(p.c, m);
    EXPECT_EQ(p.Entregas(), (QStringList{S("ESTOQUE PROD-A 20260305 p0 33.33/33.33 [ | ] 20260305"),
                                         S("ESTOQUE PROD-A 20260310 p0 33.33/33.33 [ | ] 20260310"),
                                         S("ESTOQUE PROD-A 20260312 p0 33.33/33.33 [ | ] 20260312")}));
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV")), 3 * 2);

    // A second row of the month: not ticked, nothing; ticked, its share overwrites (not adds).
    p.Linha(S("PROD-A"), S("20260303"), 60);
    m.atualizaFirmes = false;
    FirmaPrevisao(p.c, m);
    EXPECT_EQ(p.Entregas().value(0), S("ESTOQUE PROD-A 20260305 p0 33.33/33.33 [ | ] 20260305"));
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("FIRME = 'S'")), 2);

    // Statuses: "R" becomes "A", a blank stays, others stay; a delivered one is not changed.
    p.banco.bd().executa(S("UPDATE DEMANDAMPS SET FIRME = 'N'"));
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = 'R', AMSET_FLAGS_CM = ' ' WHERE AMSET_ENTRE_CONT = '20260305'"));
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = 'F', AMSET_FLAGS_CM = 'R' WHERE AMSET_ENTRE_CONT = '20260310'"));
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_QTD_ENTREGUE = 1 WHERE AMSET_ENTRE_CONT = '20260312'"));
    p.banco.bd().executa(S("DELETE FROM DEMANDAMSV WHERE PERIODO = '20260312'"));
    m.atualizaFirmes = true;
    m.dataInicial = S("20260303");
    m.dataFinal = S("20260303");
    const ResultadoFirme r = FirmaPrevisao(p.c, m);
    EXPECT_EQ(r.entregasAtualizadas, 3);
    EXPECT_EQ(p.Entregas(), (QStringList{S("ESTOQUE PROD-A 20260305 p0 20/20 [A| ] 20260305"),
                                         S("ESTOQUE PROD-A 20260310 p0 20/20 [F|A] 20260310"),
                                         S("ESTOQUE PROD-A 20260312 p0 33.33/33.33 [ | ] 20260312")}));
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("PERIODO = '20260312'")), 2)
        << "the routing demand is filled also where the delivered quantity kept the delivery";
    EXPECT_EQ(p.Previsoes().value(1), S("PROD-A 20260303 60 S"));
}

TEST(PrevisaoVendas, DiasDaDistribuicao)
{
    Previsao p;
    const struct {
        const char* dia;
        const char* inicial;
        QStringList outros;
        QString mensagem;
    } casos[] = {
        {"10", "20260302", {}, QString()},
        {"7", "20260302", {}, kMsgDiaInvalido},      // a Saturday
        {"31", "20260601", {}, kMsgDiaInvalido},     // June has 30 days
        {"x", "20260302", {}, kMsgDiaInvalido},
        {"10", "20260302", {S("5"), S("10")}, kMsgDiaRepetido},
        {"3", "20260305", {}, kMsgDiaMenor},
    };
    for (const auto& k : casos)
        EXPECT_EQ(ConfereDia(p.c, S(k.dia), S(k.inicial), k.outros), k.mensagem) << k.dia << " " << k.inicial;
}

// The demo plant's sample file imports as the forecast of its products, with the three lines it
// holds to show the refusals, and the months firmed in the demo reported as already there.
TEST(PrevisaoVendas, ArquivoDaDemonstracao)
{
    BancoTeste t;
    const QDate hoje(2026, 12, 14);
    gerador::PreenchePlanta(t.bd(), 1, hoje);
    gerador::EscreveDemonstracao(t.bd(), t.pasta(), hoje);
    QFile f(QDir(t.pasta()).filePath(gerador::kArquivoPrevisaoDemo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = LinhasDoArquivo(f.readAll());
    const int produtos = t.conta(S("ENGAITDT"), S("AITDT_PROCEDENCIA = 'F' AND AITDT_COD_ITEM IN "
                                                   "(SELECT ADFIT_COD_ITEM FROM VNDADFIT)"));
    ASSERT_GT(produtos, 6);
    ASSERT_EQ(linhas.size(), produtos + 3);

    Contexto& c = t.ctx();
    ExcluiPrevisaoAFirmar(c);
    const int firmadas = t.conta(S("DEMANDAMPS"));
    ASSERT_GT(firmadas, 0) << "the demo keeps firmed months";
    QStringList ocorrencias;
    const ResultadoImportacao r =
        ImportaLinhas(c, S("PREVISAO.TXT"), linhas, gerador::kDelimitadorPrevisaoDemo, PeriodosImportacao(c, hoje),
                      [&](const QString& o) { ocorrencias << o; });
    EXPECT_TRUE(c.falhas.vazia());
    EXPECT_EQ(r.linhas, produtos + 3);
    EXPECT_EQ(r.inseridas, produtos * kMeses - firmadas);
    EXPECT_EQ(ocorrencias.filter(S("já foi importado")).size(), firmadas);
    const QStringList recusas = ocorrencias.filter(QRegularExpression(S("^(Produto inválido|Tamanho|Verifique)")));
    EXPECT_EQ(recusas, (QStringList{S("Produto inválido, registro não será aceito. Linha 4. Valor: PA-00000        ."),
                                    S("Tamanho do registro do arquivo inválido : 0."),
                                    S("Verifique o delimitador usado : PA-00007 30 30 30 30 30 30.")}));
    EXPECT_EQ(t.conta(S("DEMANDAMPS"), S("PRODUTO = 'PA-00002' AND QTDPREVISTA = 1250.5")), 1)
        << "regional thousands and decimals";
}

namespace {

// The rows the firming writes: deliveries, headers, routing demand, the demand summary and the
// forecast's marks.
QStringList Firmado(Previsao& p)
{
    QStringList r = p.Entregas() + p.Previsoes();
    for (const char* sql : {"SELECT AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV, AMSVN_CLIENTE FROM VNDAMSVN ORDER BY 1, 2, 3",
                            "SELECT APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO FROM DEMANDAMSV"
                            " ORDER BY 1, 2, 3, 4, 5",
                            "SELECT DATA, SUBCENTRO, HORAS_EXECUCAO, HORAS_PREPARACAO, VALIDAS, LINHAS FROM DEMANDAMSVDIA"
                            " ORDER BY 1, 2"})
        for (auto rs = p.c.bd().consulta(S(sql)); !rs.eof(); rs.proximo()) {
            QStringList l;
            for (int i = 0; i < rs.totalCampos(); ++i)
                l << rs.texto(i).trimmed();
            r << l.join(S("|"));
        }
    // Sorted: deliveries of one product and date in several applications or priorities.
    r.sort();
    return r;
}

// The firming one delivery at a time, as each row was firmed in a transaction of its own
// through the MSV module's writers of one delivery.
void FirmaUmaAUma(Previsao& p, const ParametrosFirme& f)
{
    const ModMSV::Cabecalho cab = ModMSV::CabecalhoProprio(p.c);
    const ModMSV::PadroesEntrega padroes = ModMSV::PadroesProprios(p.c);
    struct Linha {
        QString produto, revisao, periodo;
        double qtd;
    };
    std::vector<Linha> linhas;
    for (auto rs = p.c.bd().consulta(SqlSelecaoFirme(p.c, f)); !rs.eof(); rs.proximo())
        linhas.push_back({rs.texto(S("PRODUTO")), rs.texto(S("REVISAO")), rs.texto(S("PERIODO")),
                          rs.campo(S("QTDAJUSTADA")).toDouble()});
    for (const Linha& l : linhas) {
        plat::Transacao t(p.c.bd());
        QStringList datas;
        double qtd = l.qtd;
        if (f.dias.isEmpty()) {
            datas << l.periodo;
        } else {
            qtd = ParteDoDia(l.qtd, static_cast<int>(f.dias.size()));
            for (int dia : f.dias)
                datas << l.periodo.left(6) + QString::number(dia).rightJustified(2, QLatin1Char('0'));
        }
        for (const QString& data : datas) {
            const ModMSV::ChaveEntrega chave{Pad(f.aplicacao, ModMSV::kLargAplicacao), l.produto, l.revisao, data, S("0")};
            if (!ModMSV::BuscaEntrega(p.c, chave)) {
                ASSERT_EQ(ModMSV::IncluiEntrega(p.c, ModMSV::NovaEntrega(chave, qtd, data, padroes), cab),
                          ModMSV::Resultado::Gravado);
            } else if (!f.dias.isEmpty() && f.atualizaFirmes) {
                ASSERT_EQ(ModMSV::SobrescreveEntrega(p.c, chave, qtd, data), ModMSV::Resultado::Gravado);
            }
        }
        p.c.bd().executa(S("UPDATE DEMANDAMPS SET FIRME = 'S' WHERE PRODUTO = ") + SqlTexto(l.produto) +
                         S(" AND PERIODO = ") + SqlTexto(l.periodo));
        t.confirma();
    }
}

} // namespace

// The keys' products and periods crossed mark only the keys themselves; SQLite looks each one up
// whatever the statistics, never reading all of the company's rows to test every key on each
// (PostgreSQL's planner reads tables this small whole whatever the indexes).
TEST(PrevisaoVendas, MarcaDeFirmesBuscaCadaChaveComOuSemEstatisticas)
{
    Previsao p;
    const QList<std::pair<QString, QString>> chaves{{S("PROD-A"), S("20260302")}, {S("PROD-B"), S("20260305")}};
    p.Linha(S("PROD-A"), S("20260302"), 5);
    p.Linha(S("PROD-B"), S("20260302"), 5);
    p.c.bd().executa(SqlMarcaFirmes(p.c, chaves));
    EXPECT_EQ(p.Previsoes(), (QStringList{S("PROD-A 20260302 5 S"), S("PROD-B 20260302 5 N")}));
    if (EmPostgreSql())
        return;
    for (const bool estatisticas : {false, true}) {
        SCOPED_TRACE(estatisticas ? "with statistics" : "without statistics");
        if (estatisticas) {
            for (int i = 0; i < 300; ++i)
                p.Linha(S("PROD-%1").arg(i, 4, 10, QLatin1Char('0')), i % 2 ? S("20260302") : S("20260401"), 1);
            p.banco.bd().executa(S("ANALYZE DEMANDAMPS"));
        }
        QStringList passos;
        for (auto plano = p.c.bd().consulta(S("EXPLAIN QUERY PLAN ") + SqlMarcaFirmes(p.c, chaves)); !plano.eof();
             plano.proximo())
            passos << plano.texto(3);
        EXPECT_FALSE(passos.filter(QRegularExpression(S("DEMANDAMPS .*\\(CODIGOEMP=\\? AND P[A-Z]+=\\? AND P[A-Z]+=\\?\\)"))).isEmpty())
            << passos.join(S("\n")).toStdString();
        EXPECT_TRUE(passos.filter(QRegularExpression(S("SCAN DEMANDAMPS|\\(CODIGOEMP=\\?\\)"))).isEmpty())
            << passos.join(S("\n")).toStdString();
    }
}

TEST(PrevisaoVendas, FirmeEmLoteGravaOQueCadaLinhaGravaria)
{
    // Both products over March, a delivery typed already, a finished one that the monthly
    // distribution overwrites, a day with one delivered, and one of another priority and one of
    // another application on a firmed date (neither is met); one date and three days a month.
    // The deliveries typed have their routing demand, so the summary holds their hours first:
    // the overwritten one on the day it leaves, the other priority's in the group a new delivery
    // joins, and the other application's on the day a new delivery shares with it. The rows in
    // one unit, and in units of three deliveries (one row a unit for the distribution).
    for (const auto& [mensal, entregasPorUnidade] : {std::pair{false, kEntregasPorUnidade}, std::pair{false, 3},
                                                     std::pair{true, kEntregasPorUnidade}, std::pair{true, 3}}) {
        SCOPED_TRACE(mensal ? "monthly distribution" : "one delivery a row");
        SCOPED_TRACE(entregasPorUnidade);
        Previsao umaAUma, emLote;
        for (Previsao* p : {&umaAUma, &emLote}) {
            p->Linha(S("PROD-A"), S("20260302"), 100);
            p->Linha(S("PROD-A"), S("20260310"), 45);
            p->Linha(S("PROD-B"), S("20260305"), 12.5);
            p->Linha(S("PROD-B"), S("20260312"), 8);
            p->Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260310"), S("0"), 7);
            p->Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260312"), S("0"), 3);
            p->banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = 'R', AMSET_ENTREG_PREV = '20260320'"
                                    " WHERE AMSET_PRODUTO = 'PROD-B'"));
            p->Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260305"), S("1"), 4);
            p->Entrega(S("OUTRA"), S("PROD-A"), S("01"), S("20260302"), S("0"), 6);
            for (const auto& [aplicacao, produto, revisao, data] :
                 {std::tuple{"ESTOQUE", "PROD-A", "01", "20260310"}, std::tuple{"ESTOQUE", "PROD-B", "02", "20260312"},
                  std::tuple{"ESTOQUE", "PROD-B", "02", "20260305"}, std::tuple{"OUTRA", "PROD-A", "01", "20260302"}})
                ASSERT_TRUE(ModEspMPS::AtualizaDemandaMSV(p->c, S(data), S(aplicacao), S(produto), S(revisao)));
        }
        ParametrosFirme f = umaAUma.Marco();
        if (mensal)
            f.dias = {5, 10, 12};
        f.entregasPorUnidade = entregasPorUnidade;
        const QStringList antes = Firmado(emLote);
        ASSERT_EQ(antes.filter(QRegularExpression(S("^202603(20|05|02)\\|SBCT"))).size(), 4) << antes.join(S("\n")).toStdString();
        FirmaUmaAUma(umaAUma, f);
        const ResultadoFirme r = FirmaPrevisao(emLote.c, f);
        EXPECT_EQ(r.firmadas, 4);
        const QStringList depois = Firmado(emLote);
        EXPECT_NE(depois, antes);
        EXPECT_EQ(depois, Firmado(umaAUma));
        // The summary is the one the tables give.
        const QStringList resumo = depois.filter(QRegularExpression(S("^2026\\d{4}\\|SBCT")));
        EXPECT_FALSE(resumo.isEmpty());
        emLote.banco.bd().iniciaTransacao();
        esquema::recalculaResumoDemanda(emLote.banco.bd());
        EXPECT_EQ(Firmado(emLote), depois);
        emLote.banco.bd().desfaz();
        EXPECT_TRUE(emLote.c.falhas.vazia());
    }
}

// A unit refused by its last row is firmed again row by row. A row distributed over more than a
// few days then goes as a batch of its own: the same deliveries, routing demand and summary as a
// unit writes for it, in statements that do not grow with its days (a date at a time sends
// several a date); the refused row stays to be firmed.
TEST(PrevisaoVendas, LinhaDeMuitosDiasSozinhaGravaComoAUnidade)
{
    const QVector<int> cinco{16, 17, 18, 19, 20}, dez{16, 17, 18, 19, 20, 23, 24, 25, 26, 27};
    const auto firma = [](Previsao& p, const QVector<int>& dias, bool recusaB, long long* comandos = nullptr) {
        p.Linha(S("PROD-A"), S("20260302"), 100);
        p.Linha(S("PROD-B"), S("20260302"), 50);
        if (recusaB)
            p.banco.recusa(S("RECUSA_B"), S("VNDAMSET"), S("INSERT"), S("NEW.AMSET_PRODUTO LIKE 'PROD-B%'"));
        ParametrosFirme f = p.Marco();
        f.dias = dias;
        const long long antes = p.c.bd().comandosEnviados();
        const ResultadoFirme r = FirmaPrevisao(p.c, f);
        if (comandos)
            *comandos = p.c.bd().comandosEnviados() - antes;
        return r;
    };
    const auto deA = [](Previsao& p) {
        return Firmado(p).filter(QRegularExpression(S("PROD-A|^2026")));
    };
    Previsao unidade, sozinha, menos;
    EXPECT_EQ(firma(unidade, dez, false).desfecho, DesfechoFirme::Concluido);
    long long comandosDez = 0, comandosCinco = 0;
    const ResultadoFirme r = firma(sozinha, dez, true, &comandosDez);
    EXPECT_EQ(r.desfecho, DesfechoFirme::Interrompido);
    EXPECT_EQ(r.firmadas, 1);
    ASSERT_EQ(firma(menos, cinco, true, &comandosCinco).firmadas, 1);
    // Unit's summary without PROD-B's days: the one the tables give, as the row's alone.
    unidade.banco.bd().executa(S("DELETE FROM DEMANDAMSV WHERE PRODUTO = 'PROD-B'"));
    EXPECT_EQ(deA(sozinha), deA(unidade));
    EXPECT_EQ(sozinha.banco.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-A'")), 10);
    EXPECT_EQ(sozinha.banco.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-B'")), 0);
    EXPECT_EQ(sozinha.Previsoes(), (QStringList{S("PROD-A 20260302 100 S"), S("PROD-B 20260302 50 N")}));
    sozinha.banco.bd().iniciaTransacao();
    const QStringList antes = Firmado(sozinha);
    esquema::recalculaResumoDemanda(sozinha.banco.bd());
    EXPECT_EQ(Firmado(sozinha), antes);
    sozinha.banco.bd().desfaz();
    EXPECT_LT(comandosDez - comandosCinco, 5) << comandosCinco << " / " << comandosDez;
    EXPECT_EQ(sozinha.c.falhas.tamanho(), 1);
}

// The rows of a unit in the other program's firming (tests/filhos/escritor_sem_fim.cpp).
constexpr int kUnidadeDoEscritor = 500;

TEST(PrevisaoVendas, FirmeInterrompidoDeixaCadaUnidadeInteira)
{
    // Two units and a half of forecast rows (over 2026 and 2027) firmed over and over by another
    // program that is killed in the middle of a run: whole units are firmed, each firmed row with
    // its delivery and routing demand and no other, and the demand summary is the one the tables
    // give, kept again by its triggers.
    Previsao p;
    const int total = 5 * kUnidadeDoEscritor / 2;
    {
        plat::Transacao t(p.c.bd());
        for (int i = 0; i < total; ++i)
            p.Linha(i % 2 ? S("PROD-B") : S("PROD-A"), QDate(2026, 1, 1).addDays(i / 2).toString(S("yyyyMMdd")), 10 + i);
        t.confirma();
    }
    const auto firmadas = [&] { return p.banco.conta(S("DEMANDAMPS"), S("FIRME = 'S'")); };
    QByteArray erro;
    ASSERT_TRUE(MataNoMeio(
        p.banco, S("firmacao"),
        [&] {
            const int n = firmadas();
            return n > 0 && n < total;
        },
        &erro))
        << erro.constData();

    const int n = firmadas();
    EXPECT_EQ(n % kUnidadeDoEscritor, 0) << n;
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), n);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("NOT EXISTS (SELECT 1 FROM DEMANDAMPS WHERE FIRME = 'S'"
                                             " AND PRODUTO = AMSET_PRODUTO AND PERIODO = AMSET_ENTRE_CONT)")),
              0);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV")), p.banco.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-A'")) * 2 +
                                                  p.banco.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-B'")));
    const auto resumo = [&] {
        QStringList r;
        for (auto rs = p.c.bd().consulta(S("SELECT DATA, SUBCENTRO, HORAS_EXECUCAO, LINHAS FROM DEMANDAMSVDIA ORDER BY 1, 2"));
             !rs.eof(); rs.proximo())
            r << rs.texto(0) + rs.texto(1) + QString::number(rs.campo(2).toDouble(), 'f', 6) + rs.texto(3);
        return r;
    };
    const auto recalculado = [&] {
        p.c.bd().iniciaTransacao();
        esquema::recalculaResumoDemanda(p.c.bd());
        const QStringList r = resumo();
        p.c.bd().desfaz();
        return r;
    };
    EXPECT_EQ(resumo(), recalculado());
    // The rest firmed here, and a delivery changed by hand: the summary follows.
    FirmaPrevisao(p.c, [] {
        ParametrosFirme f;
        f.dataInicial = S("20260101");
        f.dataFinal = S("20271231");
        f.produtoInicial = Pad(QString(), 16);
        f.produtoFinal = S("ZZZZZZZZZZZZZZZZ");
        f.aplicacao = S("ESTOQUE");
        return f;
    }());
    EXPECT_EQ(firmadas(), total);
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_QTD_ENC = 99 WHERE AMSET_ENTRE_CONT = '20260105'"));
    EXPECT_EQ(resumo(), recalculado());
}

// One row per company, product and period: an insert meeting the key (firmed or not) writes
// nothing and says so; changes and deletions touch only rows still to be firmed, and keep the
// decimals given.
TEST(PrevisaoVendas, UmaLinhaPorChaveEMudancaSoNaAFirmar)
{
    Previsao p;
    p.Linha(S("PROD-A"), S("20260303"), 2.4);
    p.Linha(S("PROD-A"), S("20260304"), 5, S("S"));
    for (const char* periodo : {"20260303", "20260304"})
        EXPECT_EQ(InserePrevisao(p.c, S("PROD-A"), S(periodo), 9, 9, S("20260301")), Insercao::Existente) << periodo;
    EXPECT_EQ(InserePrevisao(p.c, S("PROD-A"), S("20260305"), 7.25, 6.5, S("20260301")), Insercao::Gravada);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 3);
    const std::optional<LinhaPrevisao> nova = LePrevisao(p.c, S("PROD-A"), S("20260305"));
    ASSERT_TRUE(nova);
    EXPECT_DOUBLE_EQ(nova->qtdPrevista, 7.25);
    EXPECT_DOUBLE_EQ(nova->qtdAjustada, 6.5);
    EXPECT_EQ(nova->firme, S("N"));

    EXPECT_EQ(AlteraPrevisao(p.c, S("PROD-A"), S("20260303"), 2.4, 3.6), 1);
    const std::optional<LinhaPrevisao> alterada = LePrevisao(p.c, S("PROD-A"), S("20260303"));
    ASSERT_TRUE(alterada);
    EXPECT_DOUBLE_EQ(alterada->qtdPrevista, 2.4) << "2.40 saved unchanged stays 2.40";
    EXPECT_DOUBLE_EQ(alterada->qtdAjustada, 3.6);
    EXPECT_EQ(AlteraPrevisao(p.c, S("PROD-A"), S("20260304"), 1, 1), 0) << "a firmed row is not changed";
    EXPECT_EQ(ExcluiPrevisao(p.c, S("PROD-A"), S("20260304")), 0) << "a firmed row is not deleted";
    EXPECT_EQ(ExcluiPrevisao(p.c, S("PROD-A"), S("20260303")), 1);
    EXPECT_FALSE(LePrevisao(p.c, S("PROD-A"), S("20260303")));
    EXPECT_DOUBLE_EQ(LePrevisao(p.c, S("PROD-A"), S("20260304"))->qtdAjustada, 5);
}

// Many rows at once, more than one statement's worth: the keys already there (firmed or not)
// and a key given twice report the stored forecast, every other row is written.
TEST(PrevisaoVendas, VariasLinhasDeUmaVezPulamAsChavesExistentes)
{
    Previsao p;
    p.Linha(S("PROD-A"), S("20260303"), 2.4);
    p.Linha(S("PROD-B"), S("20260303"), 5, S("S"));
    QVector<NovaPrevisao> novas{{S("PROD-A"), S("20260303"), 9}, {S("PROD-C"), S("20260303"), 1.5},
                                {S("PROD-B"), S("20260303"), 9}, {S("PROD-C"), S("20260303"), 4}};
    for (int i = 0; i < kLinhasPorInsercao; ++i)
        novas.append({S("PROD-X") + QString::number(i), S("20260304"), double(i + 1)});
    const QVector<std::optional<double>> r = InserePrevisoes(p.c, novas, S("20260301"));
    ASSERT_EQ(r.size(), novas.size());
    EXPECT_EQ(r[0], std::optional<double>(2.4));
    EXPECT_FALSE(r[1]);
    EXPECT_EQ(r[2], std::optional<double>(5));
    EXPECT_EQ(r[3], std::optional<double>(1.5));
    EXPECT_EQ(std::count(r.begin() + 4, r.end(), std::nullopt), kLinhasPorInsercao);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 3 + kLinhasPorInsercao);
    const std::optional<LinhaPrevisao> c = LePrevisao(p.c, S("PROD-C"), S("20260303"));
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->qtdAjustada, 1.5);
    EXPECT_EQ(c->firme, S("N"));
    EXPECT_DOUBLE_EQ(LePrevisao(p.c, S("PROD-X199"), S("20260304"))->qtdPrevista, 200);
}

// The copy of a list: each listed product's sum onto the new day in both quantities (firmed
// and unfirmed rows together, a negative sum as zero), a product with a row on that day noted
// and left alone. A list the rows no longer match (a quantity changed, a product added since
// it was listed) writes what the list shows and nothing else.
TEST(PrevisaoVendas, CopiaGravaOQueAListaMostra)
{
    Previsao p;
    p.Linha(S("PROD-A"), S("20260303"), 2.4);
    p.Linha(S("PROD-A"), S("20260304"), 5, S("S"));
    p.Linha(S("PROD-B"), S("20260303"), -3);
    p.Item(S("PROD-C"), S("Produto C"), S("01"), S("P"));
    p.Linha(S("PROD-C"), S("20260303"), 7);
    p.Linha(S("PROD-C"), S("20260310"), 1, S("S"));
    for (int i = 0; i < 30; ++i) {
        const QString produto = S("PROD-X%1").arg(i, 2, 10, QLatin1Char('0'));
        p.banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), produto}, {S("AITCD_DESCRICAO"), produto}});
        p.Linha(produto, S("20260305"), i + 0.25);
    }
    const FiltroCopia f{QString(), S("ZZZZZZZZZZZZZZZZ"), S("20260301"), S("20260306"), true, true, false};
    const auto lista = [&] {
        QVector<LinhaCopiaPrevisao> l;
        for (auto rs = p.c.bd().consulta(SqlOrigemCopiaPrevisao(p.c, f)); !rs.eof(); rs.proximo())
            l.append({rs.texto(0), rs.campo(2).toDouble(), {}});
        return l;
    };
    const auto copiada = [&](const char* produto, const char* periodo) {
        return p.Numero(S("SELECT QTDPREVISTA + 1000 * QTDAJUSTADA FROM DEMANDAMPS WHERE PRODUTO = ") +
                        SqlTexto(S(produto), 16) + S(" AND PERIODO = ") + SqlTexto(S(periodo)) + S(" AND FIRME = 'N'"));
    };

    QVector<LinhaCopiaPrevisao> linhas = lista();
    ASSERT_EQ(linhas.size(), 33);
    long long antes = p.c.bd().comandosEnviados();
    EXPECT_EQ(CopiaPrevisao(p.c, f, linhas, S("20260310")), 32);
    const long long deUmaVez = p.c.bd().comandosEnviados() - antes;
    EXPECT_NEAR(copiada("PROD-A", "20260310"), 7.4 * 1001, 1e-6);
    EXPECT_NEAR(copiada("PROD-B", "20260310"), 0, 1e-9);
    EXPECT_NEAR(copiada("PROD-X29", "20260310"), 29.25 * 1001, 1e-6);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PRODUTO = 'PROD-C' AND PERIODO = '20260310' AND FIRME = 'S'")), 1);
    for (const LinhaCopiaPrevisao& l : linhas)
        EXPECT_EQ(l.nota, l.produto.trimmed() == S("PROD-C") ? S("Produto/Período já foi importado: PROD-C data:10032026")
                                                            : QString())
            << l.produto.toStdString();

    // Listed, then changed before the copy.
    linhas = lista();
    p.banco.bd().executa(S("UPDATE DEMANDAMPS SET QTDPREVISTA = 100 WHERE PRODUTO = 'PROD-A' AND PERIODO = '20260303'"));
    p.banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("PROD-Z")}, {S("AITCD_DESCRICAO"), S("Z")}});
    p.Linha(S("PROD-Z"), S("20260305"), 4);
    antes = p.c.bd().comandosEnviados();
    EXPECT_EQ(CopiaPrevisao(p.c, f, linhas, S("20260311")), 33);
    EXPECT_LT(deUmaVez, p.c.bd().comandosEnviados() - antes) << "a list that matches is kept from the one insert";
    EXPECT_NEAR(copiada("PROD-A", "20260311"), 7.4 * 1001, 1e-6);
    EXPECT_NEAR(copiada("PROD-C", "20260311"), 7 * 1001, 1e-6);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PERIODO = '20260311'")), 33) << "the product added is not copied";
}

// The copy's check, one line per case: what the rows become between the list and the copy (and
// on the new day before it), the rows the new day ends with, the products noted, and whether
// the one insert was kept. Whenever the rows no longer give the list's sums, the list is what
// gets written, even when the insert would write as many rows as the list has.
TEST(PrevisaoVendas, CopiaConfereOQueOInsertGravou)
{
    struct Caso {
        const char* nome;
        bool firme, aFirmar, ajustada;
        std::vector<const char*> depoisDaLista; // statements run after the list was read
        QStringList dia;                         // the new day's rows: product, forecast/adjusted, firmness
        QStringList notados;
        bool umaInsercao;
    };
    const QString a = S("PROD-A 7.4/7.4 N"), b = S("PROD-B 0/0 N"), c = S("PROD-C 7/7 N");
    const Caso casos[] = {
        {"the list as the rows stand", true, true, false, {}, {a, b, c}, {}, true},
        {"firm rows only, adjusted quantity", true, false, true, {}, {S("PROD-A 6/6 N")}, {}, true},
        {"rows to be firmed only", false, true, false, {}, {S("PROD-A 2.4/2.4 N"), b, c}, {}, true},
        {"the new day has rows already",
         true,
         true,
         false,
         {"INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, FIRME) VALUES "
          "('01', 'PROD-A', '20260310', 1, 3, 'N'), ('01', 'PROD-C', '20260310', 9, 9, 'S')"},
         {S("PROD-A 1/3 N"), b, S("PROD-C 9/9 S")},
         {S("PROD-A"), S("PROD-C")},
         true},
        {"a quantity changed",
         true,
         true,
         false,
         {"UPDATE DEMANDAMPS SET QTDPREVISTA = 100 WHERE PRODUTO = 'PROD-A' AND PERIODO = '20260303'"},
         {a, b, c},
         {},
         false},
        {"a listed product's rows deleted",
         true,
         true,
         false,
         {"DELETE FROM DEMANDAMPS WHERE PRODUTO = 'PROD-B'"},
         {a, b, c},
         {},
         false},
        {"a listed product's item deleted", true, true, false, {"DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM = 'PROD-C'"}, {a, b, c}, {}, false},
        {"one product out and another in: as many rows",
         true,
         true,
         false,
         {"DELETE FROM DEMANDAMPS WHERE PRODUTO = 'PROD-B'",
          "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('PROD-Z', 'Z')",
          "INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, FIRME) VALUES "
          "('01', 'PROD-Z', '20260305', 4, 4, 'N')"},
         {a, b, c},
         {},
         false},
        {"two products' sums swapped",
         true,
         true,
         false,
         {"UPDATE DEMANDAMPS SET QTDPREVISTA = 2 WHERE PRODUTO = 'PROD-A' AND PERIODO = '20260303'",
          "UPDATE DEMANDAMPS SET QTDPREVISTA = 7.4 WHERE PRODUTO = 'PROD-C' AND PERIODO = '20260303'"},
         {a, b, c},
         {},
         false},
        {"the source month emptied", true, true, false, {"DELETE FROM DEMANDAMPS"}, {a, b, c}, {}, false},
    };
    const FiltroCopia vazio{QString(), S("ZZZZZZZZZZZZZZZZ"), S("20260401"), S("20260430"), true, true, false};
    Previsao p;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case from the same rows.
        for (const char* sql : {"DELETE FROM DEMANDAMPS", "DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM IN ('PROD-C', 'PROD-Z')"})
            p.banco.bd().executa(S(sql));
        p.banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("PROD-C")}, {S("AITCD_DESCRICAO"), S("Produto C")}});
        p.Linha(S("PROD-A"), S("20260303"), 2.4);
        p.Linha(S("PROD-A"), S("20260304"), 5, S("S"), 6);
        p.Linha(S("PROD-B"), S("20260303"), -3);
        p.Linha(S("PROD-C"), S("20260305"), 7);
        p.Linha(S("PROD-D"), S("20260305"), 8); // no item: never listed
        const FiltroCopia f{QString(), S("ZZZZZZZZZZZZZZZZ"), S("20260301"), S("20260306"), k.firme, k.aFirmar, k.ajustada};
        // The list handed over in reverse order, as a grid sorted by another column gives it.
        QVector<LinhaCopiaPrevisao> linhas;
        for (auto rs = p.c.bd().consulta(SqlOrigemCopiaPrevisao(p.c, f)); !rs.eof(); rs.proximo())
            linhas.prepend({rs.texto(0), rs.campo(2).toDouble(), {}});
        for (const char* sql : k.depoisDaLista)
            p.banco.bd().executa(S(sql));
        const long long antes = p.c.bd().comandosEnviados();
        const int gravadas = CopiaPrevisao(p.c, f, linhas, S("20260310"));
        const long long comandos = p.c.bd().comandosEnviados() - antes;
        QStringList dia, notados;
        for (auto rs = p.c.bd().consulta(S("SELECT PRODUTO, QTDPREVISTA, QTDAJUSTADA, FIRME FROM DEMANDAMPS WHERE "
                                           "PERIODO = '20260310' ORDER BY PRODUTO"));
             !rs.eof(); rs.proximo())
            dia << rs.texto(0).trimmed() + S(" ") + QString::number(rs.campo(1).toDouble()) + S("/") +
                       QString::number(rs.campo(2).toDouble()) + S(" ") + rs.texto(3);
        for (const LinhaCopiaPrevisao& l : linhas)
            if (!l.nota.isEmpty()) {
                EXPECT_EQ(l.nota, S("Produto/Período já foi importado: ") + l.produto.trimmed() + S(" data:10032026"));
                notados << l.produto.trimmed();
            }
        notados.sort();
        EXPECT_EQ(dia, k.dia);
        EXPECT_EQ(notados, k.notados);
        EXPECT_EQ(gravadas, k.dia.size() - k.notados.size());
        EXPECT_EQ(comandos <= 3, k.umaInsercao) << comandos << " statements";
        // A product listed twice: written once, noted the second time.
        if (k.umaInsercao && k.notados.isEmpty()) {
            QVector<LinhaCopiaPrevisao> duas{linhas.first(), linhas.first()};
            EXPECT_EQ(CopiaPrevisao(p.c, f, duas, S("20260311")), 1);
            EXPECT_TRUE(duas[0].nota.isEmpty());
            EXPECT_EQ(duas[1].nota, S("Produto/Período já foi importado: ") + linhas.first().produto.trimmed() + S(" data:11032026"));
        }
        // Nothing listed: nothing written.
        QVector<LinhaCopiaPrevisao> nenhuma;
        EXPECT_EQ(CopiaPrevisao(p.c, vazio, nenhuma, S("20260312")), 0);
        EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PERIODO = '20260312'")), 0);
    }
}

// The adjustment over the forecast: the delivery keeps its first lot and the further lots are
// new rows on later production days, moved past the product's dates; a delivery whose further
// lot finds no production day stays as it was; products without stock parameters in the unit
// only get their forecast quantity set to the adjusted one; firmed rows stay.
TEST(PrevisaoVendas, AjusteGravaOsLotesDeCadaEntrega)
{
    Previsao p;
    p.banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                                   {S("APEST_COD_ITEM"), S("PROD-A")}, {S("APEST_LT_ECONOMICO"), 0.0},
                                   {S("APEST_LOTE_MAXIMO"), 100.0}, {S("APEST_PED_MULTIPLO"), 0.0}});
    p.Linha(S("PROD-A"), S("20260406"), 250);
    p.Linha(S("PROD-A"), S("20260413"), 30, S("S"));
    p.Linha(S("PROD-A"), S("20260727"), 250); // its second lot would fall in August: no calendar
    p.Linha(S("PROD-B"), S("20260406"), 10, S("N"), 12);
    FaixaAjuste f{QString(), QString(), QString(), S("ZZZZZZZZZZZZZZZZ")};
    OpcoesAjuste o;
    o.loteMaximo = true;
    const ResultadoAjuste r = AjustaQuantidades(p.c, f, o);
    EXPECT_EQ(r.entregas, 2);
    EXPECT_EQ(r.divididas, 1);
    EXPECT_EQ(r.lotesInseridos, 2);
    EXPECT_EQ(r.semDiaProdutivo, 1);
    // April has 21 production days: every Int(21 / 3) = 7 days; the 13th is taken.
    EXPECT_EQ(p.Previsoes(), (QStringList{S("PROD-A 20260406 100 N"), S("PROD-A 20260413 30 S"), S("PROD-A 20260414 100 N"),
                                          S("PROD-A 20260421 50 N"), S("PROD-A 20260727 250 N"), S("PROD-B 20260406 12 N")}));
    EXPECT_DOUBLE_EQ(LePrevisao(p.c, S("PROD-A"), S("20260406"))->qtdPrevista, 250) << "the quantity before the run";
    EXPECT_DOUBLE_EQ(LePrevisao(p.c, S("PROD-A"), S("20260414"))->qtdPrevista, 100);
    EXPECT_DOUBLE_EQ(LePrevisao(p.c, S("PROD-B"), S("20260406"))->qtdPrevista, 12);
    // A second run with the maximum lot changes no quantity and adds no row.
    const QStringList antes = p.Previsoes();
    const ResultadoAjuste s = AjustaQuantidades(p.c, f, o);
    EXPECT_EQ(s.divididas, 0);
    EXPECT_EQ(p.Previsoes(), antes);
    // Nothing to adjust in the range.
    EXPECT_EQ(AjustaQuantidades(p.c, {S("20260801"), QString(), QString(), S("ZZZZZZZZZZZZZZZZ")}, o).entregas, 0);
    // Deliveries that keep one lot only take their adjusted quantity (economic lot 50: 30 -> 50),
    // more than an insert statement's worth of them.
    OpcoesAjuste e;
    e.loteEconomico = true;
    for (int i = 0; i <= kLinhasPorInsercao; ++i) {
        const QString produto = S("PROD-L") + QString::number(i);
        p.banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), produto}, {S("AITCD_DESCRICAO"), produto}});
        p.banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                                       {S("APEST_COD_ITEM"), produto}, {S("APEST_LT_ECONOMICO"), 50.0},
                                       {S("APEST_LOTE_MAXIMO"), 0.0}, {S("APEST_PED_MULTIPLO"), 0.0}});
        p.Linha(produto, S("20260408"), 30);
    }
    const ResultadoAjuste l = AjustaQuantidades(p.c, {QString(), QString(), S("PROD-L"), S("PROD-LZ")}, e);
    EXPECT_EQ(l.entregas, kLinhasPorInsercao + 1);
    EXPECT_EQ(l.divididas, 0);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PRODUTO LIKE 'PROD-L%' AND QTDAJUSTADA = 50 AND QTDPREVISTA = 30")),
              kLinhasPorInsercao + 1);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PRODUTO LIKE 'PROD-L%'")), kLinhasPorInsercao + 1);
}

// The production situation reads each balance once for all the products of the forecast; on
// the demo plant every product's values equal the library's balances of that one item, with
// and without a period, for both kinds of available stock (and each kind has values there).

// A date another user writes for a product after the adjustment read the product's dates and
// before it writes its lots: the unit of divided deliveries is undone and each delivery divided
// again alone over the dates as they are then, the lot moved past the new row and the other
// deliveries of the unit written as before.
TEST(PrevisaoVendas, AjusteComDataTomadaPorOutroUsuarioRefazAsEntregasSozinhas)
{
    Previsao p;
    for (const char* produto : {"PROD-A", "PROD-B"})
        p.banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                                       {S("APEST_COD_ITEM"), S(produto)}, {S("APEST_LOTE_MAXIMO"), 100.0}});
    p.Linha(S("PROD-A"), S("20260406"), 250);
    p.Linha(S("PROD-A"), S("20260413"), 30, S("S"));
    p.Linha(S("PROD-B"), S("20260406"), 250);
    OpcoesAjuste o;
    o.loteMaximo = true;
    // Once the products' dates are read, at the next read of the calendar, another user writes
    // PROD-A on the 14th, the day its second lot takes.
    auto outro = plat::BancoDados::abre(p.banco.stringConexao());
    bool leuDatas = false, escreveu = false;
    p.c.bd().observaComandos([&](const QString& sql, const QVector<QVariant>&, bool) {
        if (sql.contains(S("SELECT PRODUTO, PERIODO FROM DEMANDAMPS")))
            leuDatas = true;
        else if (leuDatas && !escreveu && sql.contains(S("CPRACALE"))) {
            escreveu = true;
            outro->executa(SqlInserePrevisao(p.c, S("PROD-A"), S("20260414"), 7, 7, S("20260101")));
        }
    });
    const ResultadoAjuste r = AjustaQuantidades(p.c, {QString(), QString(), QString(), S("ZZZZZZZZZZZZZZZZ")}, o);
    p.c.bd().observaComandos({});
    ASSERT_TRUE(escreveu);
    EXPECT_EQ(r.divididas, 2);
    EXPECT_EQ(r.lotesInseridos, 4);
    EXPECT_EQ(r.semDiaProdutivo, 0);
    // April has 21 production days: every 7 days; PROD-A's 13th is firmed and its 14th the other
    // user's, so its second lot falls on the 15th and its third 7 days on.
    EXPECT_EQ(p.Previsoes(), (QStringList{S("PROD-A 20260406 100 N"), S("PROD-A 20260413 30 S"), S("PROD-A 20260414 7 N"),
                                          S("PROD-A 20260415 100 N"), S("PROD-A 20260422 50 N"), S("PROD-B 20260406 100 N"),
                                          S("PROD-B 20260413 100 N"), S("PROD-B 20260420 50 N")}));
}
TEST(PrevisaoVendas, SituacaoIgualAosSaldosDeCadaItem)
{
    BancoTeste t;
    const QDate hoje(2026, 12, 14);
    gerador::PreenchePlanta(t.bd(), 1, hoje);
    Contexto& c = t.ctx();
    // The demo buys components only: one product also bought, inside and outside the period.
    auto rs = t.bd().consulta(S("SELECT MIN(PRODUTO) FROM DEMANDAMPS"));
    const QString comprado = rs.texto(0).trimmed();
    for (const auto& [rc, data, qtd] : {std::tuple{"9999999991", "20261215", 8.0}, {"9999999992", "20270501", 5.0}}) {
        t.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S("UN01")}, {S("ARCCD_RC"), S(rc)},
                                 {S("ARCCD_COD_ITEM"), comprado}});
        t.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S("UN01")}, {S("ARCPC_RC"), S(rc)},
                                 {S("ARCPC_PARCELA"), S("01")}, {S("ARCPC_DATA_NEC"), S(data)}, {S("ARCPC_QNT_REQ"), qtd},
                                 {S("ARCPC_QNT_ATENDIDA"), 1.0}});
        t.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("OC")},
                                 {S("AOCIT_OC"), S(rc)}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), comprado}});
        t.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("OC")},
                                 {S("AOCPC_OC"), S(rc)}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S("01")},
                                 {S("AOCPC_DATA_PREV"), S(data)}, {S("AOCPC_DATA_FECH"), S("00000000")},
                                 {S("AOCPC_QNT_ENC"), qtd * 2}, {S("AOCPC_QNT_REC"), qtd}, {S("AOCPC_QNT_ACEITA"), 0.0}});
        t.insere(S("ADMANRTR"), {{S("ANRTR_EMPRESA"), S("01")}, {S("ANRTR_COD_ITEM"), comprado}, {S("ANRTR_DATA"), S(data)},
                                 {S("ANRTR_QTD_ESTOQUE"), qtd}});
    }
    using Saldo = double (*)(Contexto&, const QString&, const QString&, const QString&);
    const struct {
        const char* nome;
        double SituacaoProduto::*campo;
        Saldo saldo;
    } tipos[] = {
        {"firm sales", &SituacaoProduto::vendasFirmes, ModEspMPS::CalculaSaldoVendas},
        {"sales made", &SituacaoProduto::vendasRealizadas, ModEspMPS::CalculaQtdVendida},
        {"production made", &SituacaoProduto::producaoRealizada, ModEspMPS::CalculaQtdProduzida},
        {"production to make", &SituacaoProduto::producaoRealizar, ModEspMPS::CalculaSaldoProducao},
        {"planned", &SituacaoProduto::planejadas, ModEspMPS::CalculaNecessidade},
        {"purchases received", &SituacaoProduto::comprasRealizadas, ModEspMPS::CalculaQtdRecebida},
        {"purchases to receive", &SituacaoProduto::comprasRealizar, ModEspMPS::CalculaSaldoCompras},
    };
    QSet<QString> comValores;
    for (const auto& [inicial, final] : {std::pair<QString, QString>{}, {S("20261201"), S("20270331")}}) {
        for (const bool mrp : {false, true}) {
            FiltroSituacao f;
            f.dataInicial = inicial;
            f.dataFinal = final;
            f.produtoFinal = S("ZZZZZZZZZZZZZZZZ");
            f.firme = f.aFirmar = true;
            f.estoqueMRP = mrp;
            const QVector<SituacaoProduto> s = SituacaoDosProdutos(c, f);
            ASSERT_GT(s.size(), 3);
            for (const SituacaoProduto& p : s) {
                const QString onde = p.produto + S(" ") + inicial + S("-") + final;
                EXPECT_DOUBLE_EQ(p.disponivel, ModEspMPS::CalculaSaldoEstoque(c, p.produto, mrp ? S("DM") : S("DC")))
                    << onde.toStdString();
                if (p.disponivel != 0)
                    comValores.insert(S("stock"));
                for (const auto& k : tipos) {
                    EXPECT_NEAR(p.*k.campo, k.saldo(c, p.produto, inicial, final), 1e-6) << k.nome << " " << onde.toStdString();
                    if (p.*k.campo != 0)
                        comValores.insert(S(k.nome));
                }
            }
        }
    }
    EXPECT_TRUE(c.falhas.vazia());
    for (const auto& k : tipos)
        EXPECT_TRUE(comValores.contains(S(k.nome))) << k.nome << ": no product of the demo forecast has any";
    EXPECT_TRUE(comValores.contains(S("stock")));
}

// The quotas of a range with their production days in one statement, the days those of the
// library; a quota ending after the range is not listed; a quota without a production day ends
// the list there.
TEST(PrevisaoVendas, CotasComOsDiasProdutivosDoCalendario)
{
    Previsao p;
    const auto cota = [&](const char* item, const char* ini, const char* fim, double qtd) {
        p.banco.insere(S("VNDACOTA"), {{S("ACOTA_EMPRESA"), S("01")}, {S("ACOTA_COD_ITEM"), S(item)},
                                       {S("ACOTA_DATA_INI"), S(ini)}, {S("ACOTA_DATA_FIN"), S(fim)},
                                       {S("ACOTA_QUANTIDADE"), qtd}});
    };
    cota("PROD-A", "20260401", "20260430", 100);
    cota("PROD-A", "20260501", "20260531", 50.5);
    cota("PROD-B", "20260510", "20260520", 7);
    cota("PROD-B", "20260801", "20260831", 9); // no calendar in August
    const auto lista = [&](const char* ini, const char* fim) {
        const ListaCotas l = ListaCotasVenda(p.c, {S(ini), S(fim), QString(), S("ZZZZZZZZZZZZZZZZ")});
        QStringList r;
        for (const CotaVenda& k : l.cotas) {
            r << k.produto.trimmed() + S(" ") + k.dataInicial + S(" ") + k.primeiroDia + S("-") + k.ultimoDia + S(" ") +
                     QString::number(k.cota);
            EXPECT_EQ(k.primeiroDia, ModEspMPS::ProximoDiaUtil(p.c, S("P"), k.dataInicial));
            EXPECT_EQ(k.ultimoDia, ModEspMPS::UltimoDiaUtil(p.c, S("P"), k.dataInicial, k.dataFinal));
        }
        if (l.erroCalendario)
            r << S("calendar");
        return r;
    };
    EXPECT_EQ(lista("20260401", "20260531"),
              (QStringList{S("PROD-A 20260401 20260402-20260430 100"), S("PROD-A 20260501 20260504-20260529 50.5"),
                           S("PROD-B 20260510 20260511-20260520 7")}));
    EXPECT_EQ(lista("20260401", "20260530"),
              (QStringList{S("PROD-A 20260401 20260402-20260430 100"), S("PROD-B 20260510 20260511-20260520 7")}))
        << "May's quota of PROD-A ends after the range";
    EXPECT_EQ(lista("20260401", "20260831"),
              (QStringList{S("PROD-A 20260401 20260402-20260430 100"), S("PROD-A 20260501 20260504-20260529 50.5"),
                           S("PROD-B 20260510 20260511-20260520 7"), S("calendar")}));
    // A first production day only after the end of the start's next year: none, as the library
    // searches no further.
    p.banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), S("20280103")}, {S("ACALE_DATA_SEQ"), 9000},
                                   {S("ACALE_SEQ_PROD"), S("001")}, {S("ACALE_SEQ_ADM"), S("001")}});
    cota("PROD-A", "20260802", "20280131", 3);
    EXPECT_EQ(lista("20260802", "20280131"), QStringList{S("calendar")});
    EXPECT_TRUE(p.c.falhas.vazia());
}

// The import of listed quotas: each on its production day with its quantity, a quota whose row
// exists (firmed or not) noted with the stored forecast, a quota of zero passed over, in a few
// statements however many quotas there are. A range whose quotas changed since they were listed
// (a quantity, a quota added) writes what the list shows and nothing else.
TEST(PrevisaoVendas, ImportacaoDeCotasGravaOQueAListaMostra)
{
    Previsao p;
    const auto cota = [&](const QString& item, const char* ini, const char* fim, double qtd) {
        p.banco.insere(S("VNDACOTA"), {{S("ACOTA_EMPRESA"), S("01")}, {S("ACOTA_COD_ITEM"), item},
                                       {S("ACOTA_DATA_INI"), S(ini)}, {S("ACOTA_DATA_FIN"), S(fim)},
                                       {S("ACOTA_QUANTIDADE"), qtd}});
    };
    cota(S("PROD-A"), "20260401", "20260430", 100);
    cota(S("PROD-B"), "20260510", "20260520", 7.25);
    cota(S("PROD-C"), "20260401", "20260430", 0);
    // Enough quotas for several statements of the many-row insert, written at once.
    const int muitas = 3 * kLinhasPorInsercao;
    QStringList valores;
    for (int i = 0; i < muitas; ++i)
        valores << S("('01', '%1', '20260501', '20260531', %2)").arg(S("PROD-X%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i + 1));
    p.banco.bd().executa(S("INSERT INTO VNDACOTA (ACOTA_EMPRESA, ACOTA_COD_ITEM, ACOTA_DATA_INI, ACOTA_DATA_FIN, "
                           "ACOTA_QUANTIDADE) VALUES ") + valores.join(S(", ")));
    p.Linha(S("PROD-B"), S("20260511"), 3, S("S"));
    const FaixaCotas f{S("20260401"), S("20260531"), QString(), S("ZZZZZZZZZZZZZZZZ")};
    const auto prevista = [&](const char* produto, const char* periodo) {
        const std::optional<LinhaPrevisao> l = LePrevisao(p.c, S(produto), S(periodo));
        return l ? l->qtdPrevista : -1;
    };

    ListaCotas l = ListaCotasVenda(p.c, f);
    ASSERT_EQ(l.cotas.size(), 3 + muitas);
    long long antes = p.c.bd().comandosEnviados();
    EXPECT_EQ(ImportaCotas(p.c, f, l.cotas, false), QStringList{S("Produto/Período já foi importado: PROD-B data:11/05/2026 valor:3,00")});
    EXPECT_LE(p.c.bd().comandosEnviados() - antes, 3) << "today's date, one insert, and the read of the row a quota met";
    EXPECT_EQ(prevista("PROD-A", "20260402"), 100);
    EXPECT_EQ(prevista("PROD-X199", "20260504"), 200);
    EXPECT_EQ(prevista("PROD-B", "20260511"), 3);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 2 + muitas) << "no row of the quota of zero";
    // On the last production day; then again, all of it there: only notes.
    p.banco.bd().executa(S("DELETE FROM DEMANDAMPS WHERE PRODUTO LIKE 'PROD-X%'"));
    antes = p.c.bd().comandosEnviados();
    EXPECT_TRUE(ImportaCotas(p.c, f, l.cotas, true).isEmpty());
    EXPECT_EQ(p.c.bd().comandosEnviados() - antes, 2) << "every quota written: today's date and the insert";
    EXPECT_EQ(prevista("PROD-A", "20260430"), 100);
    EXPECT_EQ(prevista("PROD-B", "20260520"), 7.25);
    EXPECT_EQ(prevista("PROD-X000", "20260529"), 1);
    const QStringList avisos = ImportaCotas(p.c, f, l.cotas, true);
    EXPECT_EQ(avisos.size(), 2 + muitas);
    // Each notice gives its own row's stored forecast, the last quotas' too.
    for (const char* aviso : {"Produto/Período já foi importado: PROD-B data:20/05/2026 valor:7,25",
                              "Produto/Período já foi importado: PROD-X000 data:29/05/2026 valor:1,00",
                              "Produto/Período já foi importado: PROD-X599 data:29/05/2026 valor:600,00"})
        EXPECT_TRUE(avisos.contains(S(aviso))) << aviso;

    // Listed, then a quantity changed and a quota added before the import.
    ExcluiPrevisaoDaFaixa(p.c, {f.dataInicial, f.dataFinal, f.produtoInicial, f.produtoFinal});
    p.banco.bd().executa(S("UPDATE VNDACOTA SET ACOTA_QUANTIDADE = 120 WHERE ACOTA_COD_ITEM = 'PROD-A'"));
    cota(S("PROD-Z"), "20260401", "20260430", 5);
    EXPECT_EQ(ImportaCotas(p.c, f, l.cotas, false).size(), 1);
    EXPECT_EQ(prevista("PROD-A", "20260402"), 100);
    EXPECT_EQ(prevista("PROD-Z", "20260402"), -1);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 2 + muitas);
}

// The lots of the quantity adjustment, one line per case: the quantity and what is ticked in,
// the delivery's quantity, the lots and their spacing out.
TEST(AjusteDeQuantidades, LotesDeCadaCaso)
{
    struct Caso {
        const char* nome;
        double quantidade;
        ParametrosEstoque p;
        OpcoesAjuste o;
        int diasRestantes = 22, diasDoMes = 22;
    };
    const OpcoesAjuste economico{true, false, false, true, 5};
    const OpcoesAjuste multiplo{false, false, true, true, 5};
    const OpcoesAjuste maximoNoMes{false, true, false, false, 0};
    const OpcoesAjuste economicoNoMes{true, false, false, false, 0};
    const Caso casos[] = {
        {"lot 50 lifts 30", 30, {50, 0, 0}, economico},
        {"lot 50 leaves 80", 80, {50, 0, 0}, economico},
        {"lot 0 does not count", 30, {0, 0, 0}, economico},
        {"multiple 12 lifts 5", 5, {0, 0, 12}, multiplo},
        {"multiple 12 raises 30", 30, {0, 0, 12}, multiplo},
        {"multiple 12 leaves 36", 36, {0, 0, 12}, multiplo},
        {"multiple 12 raises 24.5", 24.5, {0, 0, 12}, multiplo},
        {"maximum 100 cuts 250 over 22 days", 250, {0, 100, 0}, maximoNoMes},
        {"maximum 100 cuts 300 whole", 300, {0, 100, 0}, maximoNoMes},
        {"maximum 100 leaves 100 (a second run)", 100, {0, 100, 0}, maximoNoMes},
        {"maximum 100, 3 lots, 2 production days", 250, {0, 100, 0}, maximoNoMes, 2, 2},
        {"maximum 100, every 10 days", 250, {0, 100, 0}, {false, true, false, true, 10}},
        {"maximum 0 ticked: one lot", 250, {0, 0, 0}, maximoNoMes},
        {"by interval without maximum: one lot", 250, {50, 0, 0}, economico},
        {"lot 80 lifts the last of maximum 100", 250, {80, 100, 0}, {true, true, false, false, 0}},
        {"daily lots of 20 over 5 days left", 100, {20, 0, 0}, economicoNoMes, 5, 22},
        {"daily lots of 33 leave 1", 100, {0, 0, 0}, economicoNoMes, 3, 22},
        {"daily lot 0: one lot", 3, {0, 0, 0}, economicoNoMes, 10, 22},
        {"daily lot lifted to multiple 12", 50, {0, 0, 12}, {false, false, true, false, 0}, 10, 20},
    };
    QStringList linhas;
    for (const Caso& k : casos) {
        const LotesAjuste r = CalculaLotes(k.quantidade, k.p, k.o, k.diasRestantes, k.diasDoMes);
        QString l = u"%1: %2 -> %3"_s.arg(QString::fromUtf8(k.nome)).arg(k.quantidade).arg(r.quantidade);
        if (r.lotes > 1)
            l += u", %1 lots of %2, the last %3, every %4 days"_s.arg(r.lotes).arg(r.lote).arg(r.ultimo).arg(r.espacamento);
        linhas << l;
    }
    EXPECT_GOLDEN("ajuste_lotes", linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
