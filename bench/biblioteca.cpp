// Benchmark of the planning library on a large plant: the routing demand of every open MSV
// delivery and the rescheduling of every open production order, each as the screens call
// them (one call per delivery date, one per order). Works on a copy of the database.
//   bench_biblioteca BANCO.db [--empresa 01 --unidade UN01]
// Prints rows per second and statements per row.

#include "common/base/Contexto.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/base/Sql.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

using namespace qor;

namespace {

struct Entrega {
    QString data, aplicacao, produto, revisao;
};

struct Ordem {
    QString op, data, hora;
};

void Relata(QTextStream& out, const QString& nome, long long linhas, long long comandos, qint64 ms)
{
    const double s = ms / 1000.0;
    out << nome << ": " << linhas << " linhas em " << QString::number(s, 'f', 2) << " s = "
        << QString::number(s > 0 ? linhas / s : 0, 'f', 0) << " linhas/s; "
        << QString::number(linhas > 0 ? double(comandos) / linhas : 0, 'f', 1) << " comandos/linha\n";
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede a demanda do MSV e a reprogramação de OPs."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Empresa (padrão: a do parâmetro do sistema)."), QStringLiteral("e")});
    p.addOption({QStringLiteral("unidade"), QStringLiteral("Unidade (padrão: a do parâmetro do sistema)."), QStringLiteral("u")});
    p.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (p.positionalArguments().size() != 1) {
        err << "Informe o arquivo do banco.\n";
        return 2;
    }

    // A copy, so the plant stays as it was generated.
    QTemporaryDir dir;
    const QString copia = QDir(dir.path()).filePath(QStringLiteral("bench.db"));
    const QString original = p.positionalArguments().first();
    if (!QFile::copy(original, copia)) {
        err << "Não foi possível copiar " << original << "\n";
        return 1;
    }
    if (QFile::exists(original + QStringLiteral("-wal")))
        QFile::copy(original + QStringLiteral("-wal"), copia + QStringLiteral("-wal"));

    long long mensagens = 0;
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        if (++mensagens <= 5)
            err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });

    try {
        Contexto c;
        c.programa.codigoAplicacao = QStringLiteral("QORMPS");
        c.gTipoBanco = QStringLiteral("SQLITE");
        c.gSepDecimal = QStringLiteral(".");
        c.gMatricula = Pad(QStringLiteral("BENCH"), 15);
        c.gStringConexao = esquema::stringConexaoSqlite(copia);
        c.gBancoDados = plat::BancoDados::abre(c.gStringConexao);
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'"
                                                     " AND ATABS_CODIGO_ALFA = 'PARAM-SIS'"));
            const QString par = rs.eof() ? QString() : rs.texto(0);
            c.gEmpresa = p.isSet(QStringLiteral("empresa")) ? p.value(QStringLiteral("empresa")) : par.mid(6, 2);
            c.gUnidade = Pad(p.isSet(QStringLiteral("unidade")) ? p.value(QStringLiteral("unidade")) : par.mid(8, 8), 8);
        }
        out << "empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << "\n";

        // ---- Routing demand of the open deliveries, first from an empty table, then again.
        std::vector<Entrega> entregas;
        for (auto rs = c.bd().consulta(
                 QStringLiteral("SELECT DISTINCT AMSET_ENTRE_CONT, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV FROM VNDAMSET"
                                " WHERE AMSET_EMPRESA = ") +
                 SqlTexto(c.gEmpresa) + QStringLiteral(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
                 QStringLiteral(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"));
             !rs.eof(); rs.proximo())
            entregas.push_back({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)});
        c.bd().executa(QStringLiteral("DELETE FROM DEMANDAMSV"));
        for (int passada = 1; passada <= 2; ++passada) {
            const long long antes = c.bd().comandosEnviados();
            QElapsedTimer t;
            t.start();
            long long falhas = 0;
            for (const Entrega& e : entregas)
                if (!ModEspMPS::AtualizaDemandaMSV(c, e.data, e.aplicacao, e.produto, e.revisao))
                    ++falhas;
            const qint64 ms = t.elapsed();
            Relata(out,
                   passada == 1 ? QStringLiteral("demanda MSV (datas de entrega abertas, tabela vazia)")
                                : QStringLiteral("demanda MSV (novamente, nada a incluir)"),
                   static_cast<long long>(entregas.size()), c.bd().comandosEnviados() - antes, ms);
            if (falhas)
                out << "  datas não atualizadas: " << falhas << "\n";
        }
        out << "  linhas de demanda: " << c.bd().consulta(QStringLiteral("SELECT COUNT(*) FROM DEMANDAMSV")).texto(0)
            << "\n";

        // ---- Rescheduling of the open orders from their own start. Only orders not yet released
        // count as open; the copy has every order that has not ended un-released, so that the
        // whole order book is rescheduled.
        const int desfeitas = c.bd().executa(
            QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '00000000' WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) +
            QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
            QStringLiteral(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                           " AND AOPSF_DATA_EFET <> '00000000'"));
        if (desfeitas > 0)
            out << "  OPs liberadas tratadas como abertas na cópia: " << desfeitas << "\n";
        std::vector<Ordem> ordens;
        for (auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI FROM CPRAOPSF"
                                                      " WHERE AOPSF_EMPRESA = ") +
                                       SqlTexto(c.gEmpresa) + QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                       QStringLiteral(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                                      " AND AOPSF_DATA_EFET = '00000000' ORDER BY AOPSF_NUM_OP"));
             !rs.eof(); rs.proximo())
            ordens.push_back({rs.texto(0), rs.texto(1).trimmed(), rs.texto(2).trimmed()});
        const long long operacoes =
            c.bd()
                .consulta(QStringLiteral("SELECT COUNT(*) FROM CPRAOPFO, CPRAOPSF WHERE AOPFO_EMPRESA = AOPSF_EMPRESA"
                                         " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP"
                                         " AND AOPSF_EMPRESA = ") +
                          SqlTexto(c.gEmpresa) + QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
                          QStringLiteral(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                         " AND AOPSF_DATA_EFET = '00000000'"))
                .campo(0)
                .toLongLong();
        {
            const long long antes = c.bd().comandosEnviados();
            QElapsedTimer t;
            t.start();
            long long falhas = 0;
            for (const Ordem& o : ordens)
                if (ModEspMPS::ReprogramaOperacoes(c, o.op, QString(), o.data, o.hora, QString(), QString()) !=
                    ModEspMPS::Reprogramacao::Ok)
                    ++falhas;
            const qint64 ms = t.elapsed();
            const long long comandos = c.bd().comandosEnviados() - antes;
            Relata(out, QStringLiteral("reprogramação (OPs abertas)"), static_cast<long long>(ordens.size()), comandos, ms);
            Relata(out, QStringLiteral("reprogramação (operações das OPs abertas)"), operacoes, comandos, ms);
            if (falhas)
                out << "  OPs não reprogramadas: " << falhas << "\n";
        }
        if (mensagens)
            out << "mensagens mostradas: " << mensagens << "\n";
    } catch (const plat::Erro& e) {
        err << "Falha: " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
