// Benchmark of the production-order maintenance on a large plant: the order list with the
// default filters, the same with "Explode OP" (the generated orders of every listed order in one
// statement; the reference reads them order by order as a screen would row by row), the release
// list over every subcentre for a month, and a range change of one week's orders on a copy.
//   bench_manutencao BANCO.db [--empresa 01 --unidade UN01]
// Prints time, reference time, ratio and statements for each.

#include "Medida.h"

#include "platform/Mensagens.h"
#include "sfc/manutencao/AlteracaoDatas.h"
#include "sfc/manutencao/ConsultasOrdens.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

using namespace qor;
using namespace qor::bench;
namespace M = qor::ManutencaoOP;

namespace {

int Linhas(Contexto& c, const QString& sql)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ++n;
    return n;
}

M::FiltroLista Padrao()
{
    M::FiltroLista f;
    f.aplicacaoIni = Pad(QString(), M::kLargAplicacao);
    f.aplicacaoFim = QString(M::kLargAplicacao, QLatin1Char('Z'));
    f.itemIni = Pad(QString(), M::kLargItem);
    f.itemFim = QString(M::kLargItem, QLatin1Char('Z'));
    return f;
}

// The list as two selections joined by UNION ALL (orders without and with receipts).
QString ReferenciaLista(const Contexto& c)
{
    const QString base = QStringLiteral(" FROM CPRAOPSF, ENGAITCD WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                         QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
                         QStringLiteral(" AND AOPSF_COD_ITEM = AITCD_COD_ITEM AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'");
    const QString col = QStringLiteral("SELECT AOPSF_APLICACAO, AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO, AOPSF_DATA_INI,"
                                       " AOPSF_HORA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, ");
    return col + QStringLiteral("0, AOPSF_DATA_EFET, AOPSF_DATA_TER") + base +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE"
                          " AND AOPTR_NUM_OP = AOPSF_NUM_OP AND AOPTR_QTD_ESTOQUE <> 0) UNION ALL ") +
           col + QStringLiteral("SUM(AOPTR_QTD_ESTOQUE), AOPSF_DATA_EFET, AOPSF_DATA_TER") +
           base.left(base.indexOf(QStringLiteral(" WHERE "))) + QStringLiteral(", CPRAOPTR") +
           base.mid(base.indexOf(QStringLiteral(" WHERE "))) +
           QStringLiteral(" AND AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP"
                          " AND AOPTR_QTD_ESTOQUE <> 0 GROUP BY AOPSF_APLICACAO, AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO,"
                          " AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, AOPSF_DATA_EFET, AOPSF_DATA_TER"
                          " ORDER BY 5, 6, 2");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede a manutenção de ordens de produção."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Empresa."), QStringLiteral("e")});
    p.addOption({QStringLiteral("unidade"), QStringLiteral("Unidade."), QStringLiteral("u")});
    p.process(app);
    if (p.positionalArguments().size() != 1) {
        QTextStream(stderr) << "Informe o arquivo do banco.\n";
        return 2;
    }
    plat::defineRespondedor([](const plat::PedidoMensagem& m) {
        QTextStream(stderr) << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString copia = Copia(p.positionalArguments().first(), dir.path(), QStringLiteral("manutencao.db"));
    if (copia.isEmpty())
        return 1;
    Contexto c;
    Abre(c, copia, p.value(QStringLiteral("empresa")), p.value(QStringLiteral("unidade")), false);

    // The order list with the default filters.
    const M::FiltroLista f = Padrao();
    int ordens = 0;
    const Tempo lista = Mede(c, [&] { ordens = Linhas(c, M::SqlListaOrdens(c, f)); });
    const Tempo refLista = Mede(c, [&] { Linhas(c, ReferenciaLista(c)); });
    Linha(out, QStringLiteral("Lista de OPs (filtros padrão)"), lista, refLista, QStringLiteral("%1 ordens").arg(ordens));

    // "Explode OP": the generated orders of every listed order at once; the reference per order.
    QStringList ops;
    for (auto rs = c.bd().consulta(M::SqlListaOrdens(c, f)); !rs.eof(); rs.proximo())
        ops << rs.texto(QStringLiteral("OP"));
    int geradas = 0;
    const Tempo explode = Mede(c, [&] { geradas = Linhas(c, M::SqlDerivadas(c, f)); });
    const Tempo refExplode = Mede(c, [&] {
        for (const QString& op : ops)
            Linhas(c, QStringLiteral("SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO FROM GERAOPMPS, CPRAOPSF, ENGAITCD"
                                     " WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" AND CODIGOUNIDADE = ") +
                      SqlTexto(c.gUnidade) + QStringLiteral(" AND OPORIGEM = ") + SqlTexto(op) +
                      QStringLiteral(" AND OP <> OPORIGEM AND AOPSF_EMPRESA = CODIGOEMP AND AOPSF_UNIDADE = CODIGOUNIDADE"
                                     " AND AOPSF_NUM_OP = OP AND AOPSF_COD_ITEM = AITCD_COD_ITEM ORDER BY 1"));
    });
    Linha(out, QStringLiteral("Lista de OPs, ordens geradas (Explode OP)"), explode, refExplode,
          QStringLiteral("%1 ordens geradas").arg(geradas));

    // The release list over every subcentre for the month of the orders' median start.
    QString mes;
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_DATA_TER = '00000000'"
                                                 " ORDER BY AOPSF_DATA_INI"));
        QStringList datas;
        for (; !rs.eof(); rs.proximo())
            datas << rs.texto(0);
        mes = datas.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyyMM")) : datas.at(datas.size() / 2).left(6);
    }
    M::FiltroEfetivacao fe;
    fe.inicioIni = mes + QStringLiteral("01");
    fe.inicioFim = mes + QStringLiteral("31");
    fe.subcentroIni = Pad(QString(), M::kLargSubcentro);
    fe.subcentroFim = QString(M::kLargSubcentro, QLatin1Char('Z'));
    int liberar = 0;
    const Tempo efet = Mede(c, [&] { liberar = Linhas(c, M::SqlListaEfetivacao(c, fe)); });
    Linha(out, QStringLiteral("Lista de efetivação (um mês, todos os subcentros)"), efet, Tempo{},
          QStringLiteral("%1 ordens, %2").arg(liberar).arg(mes));

    // A range change: the open, unreleased orders of one week moved a week later.
    const QDate ini = QDate::fromString(mes + QStringLiteral("08"), QStringLiteral("yyyyMMdd"));
    M::FaixaAlteracao fa;
    fa.opIni = QStringLiteral("0000000000");
    fa.opFim = QStringLiteral("9999999999");
    fa.lista = f;
    fa.dataIni = ini.toString(QStringLiteral("yyyyMMdd"));
    fa.dataFim = ini.addDays(6).toString(QStringLiteral("yyyyMMdd"));
    QDate nova = std::max(QDate::currentDate(), ini.addDays(7));
    fa.novaData = nova.toString(QStringLiteral("yyyyMMdd"));
    M::ResultadoAlteracao r;
    const Tempo alt = Mede(c, [&] { r = M::AlteraDatasFaixa(c, fa); });
    Linha(out, QStringLiteral("Alteração de datas por faixa (uma semana)"), alt, Tempo{},
          QStringLiteral("%1 ordens movidas de %2").arg(r.movidas).arg(r.encontradas));
    return 0;
}
