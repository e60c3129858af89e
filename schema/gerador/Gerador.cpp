/*
 * Builds a complete demonstration database, as a SQLite file or in a PostgreSQL schema, and writes
 * the connection file for one. GeraPlanta picks the engine by whether a connection string is
 * given; both paths then create the schema, fill the plant, store the function catalogue, write
 * the demo files if a folder is named and take statistics. PreenchePlanta inserts the system and
 * user rows first, then the plant, then the demonstration sections. A half-made result is kept out
 * by a temporary file renamed at the end on SQLite, and by one outer transaction on PostgreSQL.
 */
#include "schema/gerador/Gerador.h"

#include "common/base/ArquivoConexao.h"
#include "platform/StringConexao.h"
#include "common/base/Configuracao.h"
#include "common/base/Embaralha.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"
#include "schema/gerador/AnaliseMSVDemo.h"
#include "schema/gerador/AcompanhamentoDemo.h"
#include "schema/gerador/ApontamentosDemo.h"
#include "schema/gerador/Demonstracao.h"
#include "schema/gerador/CalendarioDemo.h"
#include "schema/gerador/EventosDemo.h"
#include "schema/gerador/InicioOperacaoDemo.h"
#include "schema/gerador/ManutencaoDemo.h"
#include "schema/gerador/OcupacaoMrpDemo.h"
#include "schema/gerador/PedidosVendaDemo.h"
#include "schema/gerador/PlanoDemo.h"
#include "schema/gerador/PlanoMrpDemo.h"
#include "schema/gerador/PosicaoDemo.h"
#include "schema/gerador/ProducaoExpedicaoDemo.h"
#include "schema/gerador/SimulacaoDemo.h"
#include "schema/gerador/UtilitariosDemo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qor::gerador {

namespace {

// Values go into the statement as given: text must already be a literal from SqlTexto, while
// numbers such as 0.0166666667 are passed bare. Columns and values pair by position, so both lists
// need the same length and order.
void Insere(plat::BancoDados& bd, const QString& tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

// Inserts the rows that do not depend on the scale. Nothing is replaced, so a second run on the
// same database would add them again or stop at a key. Company 01 and unit UN01 are literals
// repeated from row to row and must change together.
void PreencheShell(plat::BancoDados& bd)
{
    // System parameters: company name; type, partner code, company, unit, quality lots on.
    QString abrev = QStringLiteral("C0000101UN01      S");
    // The parts of abrev are joined without separators; the six blanks after UN01 put the S at
    // position 19, so a different unit code must keep the total length.
    Insere(bd, QStringLiteral("GRLATABS"),
           {QStringLiteral("ATABS_TABELA"), QStringLiteral("ATABS_CODIGO_ALFA"), QStringLiteral("ATABS_DESCRICAO"),
            QStringLiteral("ATABS_DESC_ABREV")},
           {SqlTexto(QStringLiteral("PDRA")), SqlTexto(QStringLiteral("PARAM-SIS"), 15),
            SqlTexto(QStringLiteral("Metalúrgica Serra Azul Ltda")), SqlTexto(abrev)});
    Insere(bd, QStringLiteral("GRLATABS"),
           {QStringLiteral("ATABS_TABELA"), QStringLiteral("ATABS_CODIGO_ALFA"), QStringLiteral("ATABS_DESCRICAO"),
            QStringLiteral("ATABS_DESC_ABREV")},
           {SqlTexto(QStringLiteral("PDRA")), SqlTexto(QStringLiteral("MOEDA"), 15), SqlTexto(QStringLiteral("Moeda padrão")),
            SqlTexto(QStringLiteral("R$   "))});

    const QString chave = QStringLiteral("KELMORVU");
    // Ciphered once and stored for each user in the list, so they all share the password
    // kSenhaDemo.
    const QString senha = CifraSenha(QString::fromLatin1(kSenhaDemo), QStringLiteral("1"), chave);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    struct Usuario { const char* matricula; const char* nome; const char* ativo; const char* email; };
    const Usuario usuarios[] = {
        {"DEMO", "Planejador de Demonstração", "S", "demo@serraazul.example"},
        {"RESTRITO", "Usuário com Permissões", "S", "restrito@serraazul.example"},
        {"INATIVO", "Usuário Inativo", "N", "inativo@serraazul.example"},
        // Buyers and a planner of the plant.
        {"CARLOS", "Carlos Menezes", "S", "carlos.menezes@serraazul.example"},
        {"MARINA", "Marina Duarte", "S", "marina.duarte@serraazul.example"},
        {"PAULO", "Paulo Ribeiro", "S", "paulo.ribeiro@serraazul.example"},
    };
    for (const Usuario& u : usuarios)
        Insere(bd, QStringLiteral("GRLAMATR"),
               {QStringLiteral("AMATR_MATRICULA"), QStringLiteral("AMATR_NOME"), QStringLiteral("AMATR_SENHA"),
                QStringLiteral("AMATR_RENOVA"), QStringLiteral("AMATR_STS_ATIVA"), QStringLiteral("AMATR_EMAIL"),
                QStringLiteral("AMATR_ORGAO"), QStringLiteral("AMATR_PRIORIDADE")},
               {SqlTexto(QString::fromLatin1(u.matricula), 15), SqlTexto(QString::fromUtf8(u.nome)), SqlTexto(senha, 8),
                SqlTexto(hoje), SqlTexto(QString::fromLatin1(u.ativo)), SqlTexto(QString::fromLatin1(u.email)),
                SqlTexto(QStringLiteral("PCP")), SqlTexto(QStringLiteral("01"))});

    // The restricted user may use the master schedule (launcher button 1) and the production
    // programming (button 3), each with a few entries.
    for (const char* f : {"1", "11", "13", "132", "1321", "15", "3", "31", "311", "32", "131", "33", "333", "3331"})
        Insere(bd, QStringLiteral("AUTORIZAMATRS"),
               {QStringLiteral("CODIGOEMP"), QStringLiteral("MATRICULA"), QStringLiteral("FUNCAO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("MATRATUAL")},
               {SqlTexto(QStringLiteral("01")), SqlTexto(QStringLiteral("RESTRITO"), 15), SqlTexto(QString::fromLatin1(f), 8),
                SqlTexto(QStringLiteral("Demonstração"), 30), SqlTexto(QStringLiteral("DEMO"), 15)});
    // A grant of a code no program's menu has (the tables program lists it without a caption),
    // and the grants of the inactive user (listed and deletable, though he cannot sign in).
    struct Concessao { const char* matricula; const char* funcao; const char* obs; const char* data; };
    const Concessao outras[] = {
        {"RESTRITO", "77", "Função fora do catálogo", "2025-11-03"},
        {"INATIVO", "1", "Antes de sair da empresa", "2025-06-30"},
        {"INATIVO", "11", "Antes de sair da empresa", "2025-06-30"},
    };
    for (const Concessao& o : outras)
        Insere(bd, QStringLiteral("AUTORIZAMATRS"),
               {QStringLiteral("CODIGOEMP"), QStringLiteral("MATRICULA"), QStringLiteral("FUNCAO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("MATRATUAL"), QStringLiteral("DATAATUAL")},
               {SqlTexto(QStringLiteral("01")), SqlTexto(QString::fromLatin1(o.matricula), 15),
                SqlTexto(QString::fromLatin1(o.funcao), 8), SqlTexto(QString::fromUtf8(o.obs), 30),
                SqlTexto(QStringLiteral("DEMO"), 15), SqlTexto(QString::fromLatin1(o.data))});

    Insere(bd, QStringLiteral("GRLAPPLN"),
           {QStringLiteral("EMPRESA"), QStringLiteral("UNIDADE"), QStringLiteral("APLICACAO_ESTQ"), QStringLiteral("UM_ORIGEM"),
            QStringLiteral("UM_DESTINO")},
           {SqlTexto(QStringLiteral("01")), SqlTexto(QStringLiteral("UN01"), 8), SqlTexto(QStringLiteral("ESTOQUE"), 15),
            SqlTexto(QStringLiteral("MIN"), 4), SqlTexto(QStringLiteral("HR"), 4)});
    // The factor is 1/60 to ten decimals: 90 minutes times it gives 1.5 hours. Its pair of units
    // is the one named in the GRLAPPLN row above, so change both together.
    Insere(bd, QStringLiteral("GRLAFCNV"),
           {QStringLiteral("AFCNV_UM_ORIGEM"), QStringLiteral("AFCNV_UM_DESTINO"), QStringLiteral("AFCNV_FATOR")},
           {SqlTexto(QStringLiteral("MIN"), 4), SqlTexto(QStringLiteral("HR"), 4), QStringLiteral("0.0166666667")});
    Insere(bd, QStringLiteral("GRLAPMRP"),
           {QStringLiteral("EMPRESA"), QStringLiteral("UNIDADE"), QStringLiteral("OVERLAP_MSV"), QStringLiteral("AJUSTA_DATA_MSV"),
            QStringLiteral("ANTECIPA_INI_MSV"), QStringLiteral("REPLANEJA_DT_MSV"), QStringLiteral("USA_PRE_CONTR_MSV")},
           {SqlTexto(QStringLiteral("01")), SqlTexto(QStringLiteral("UN01"), 8), SqlTexto(QStringLiteral("N")),
            SqlTexto(QStringLiteral("S")), SqlTexto(QStringLiteral("N")), SqlTexto(QStringLiteral("S")), SqlTexto(QStringLiteral("N"))});
    struct Proc { const char* cod; const char* desc; const char* tipo; const char* aloc; };
    // These literals go through fromLatin1; an accented description added here would need
    // fromUtf8, as the user names have.
    const Proc procs[] = {{"C", "Comprado", "C", "S"}, {"F", "Fabricado", "F", "S"}, {"X", "Fantasma", "X", "N"}};
    for (const Proc& p : procs)
        Insere(bd, QStringLiteral("GRLAPROC"),
               {QStringLiteral("APROC_CODIGO"), QStringLiteral("APROC_DESCRICAO"), QStringLiteral("APROC_TIPO"),
                QStringLiteral("APROC_GERA_ALO")},
               {SqlTexto(QString::fromLatin1(p.cod)), SqlTexto(QString::fromLatin1(p.desc)), SqlTexto(QString::fromLatin1(p.tipo)),
                SqlTexto(QString::fromLatin1(p.aloc))});
    for (const char* cod : {"OPS", "RCS"})
        Insere(bd, QStringLiteral("GRLASEQS"),
               {QStringLiteral("ASEQS_EMPRESA"), QStringLiteral("ASEQS_UNIDADE"), QStringLiteral("ASEQS_CODIGO"),
                QStringLiteral("ASEQS_SEQUENCIAL")},
               {SqlTexto(QStringLiteral("01")), SqlTexto(QStringLiteral("UN01"), 8), SqlTexto(QString::fromLatin1(cod)),
                QStringLiteral("0")});
}

} // namespace

void PreenchePlanta(plat::BancoDados& bd, int escala) { PreenchePlanta(bd, escala, QDate::currentDate()); }

// Needs the schema in place and returns EscrevePlanta's summary. Its transaction joins one the
// caller already has open, as in the PostgreSQL run, where the rows then wait for the outer
// confirma; called on its own, the plant is kept whole or not at all.
ResumoPlanta PreenchePlanta(plat::BancoDados& bd, int escala, const QDate& hoje)
{
    plat::Transacao t(bd);
    PreencheShell(bd);
    ResumoPlanta r = EscrevePlanta(bd, escala, hoje);
    // PostgreSQL plans the demonstration's look-ups below from the tables' statistics, and tables
    // filled in this transaction have none: at scale 100 a look-up joining the items with the
    // virtual stock ran for many minutes. ANALYZE inside the transaction counts its own rows.
    if (esquema::motorDaConexao(bd.stringConexao()) == esquema::Motor::PostgreSQL)
        for (const auto& [tabela, linhas] : r.tabelas)
            bd.executa(QStringLiteral("ANALYZE ") + tabela);
    // These sections follow EscrevePlanta because their look-ups read its rows. Those that take a
    // date get the caller's hoje, not the clock's day. An exception in one of them skips confirma
    // and the whole plant is lost with it, so a new section belongs before that call.
    EstoqueDaDemanda(bd);
    ComprasDaDemonstracao(bd, hoje);
    VendasEstoqueDaDemonstracao(bd, hoje);
    SimulacaoDaDemonstracao(bd);
    PosicaoDaDemonstracao(bd, hoje);
    CalendarioDaDemonstracao(bd, hoje);
    AnaliseMSVDaDemonstracao(bd);
    ProducaoExpedicaoDaDemonstracao(bd, hoje);
    InicioOperacaoDaDemonstracao(bd);
    UtilitariosDaDemonstracao(bd, hoje);
    PlanoDaDemonstracao(bd);
    EventosDaDemonstracao(bd);
    PlanoMrpDaDemonstracao(bd, hoje);
    OcupacaoMrpDaDemonstracao(bd, hoje);
    ManutencaoDaDemonstracao(bd);
    PedidosVendaDaDemonstracao(bd, hoje);
    PlanejamentoDaDemonstracao(bd, hoje);
    ApontamentosDaDemonstracao(bd, hoje);
    AcompanhamentoDaDemonstracao(bd, hoje);
    t.confirma();
    return r;
}

// Stores one row per function in a single transaction; an empty list leaves the table as it was.
// Rows are added and none replaced, so this is meant for a newly created database.
void GravaCatalogo(plat::BancoDados& bd, const QList<FuncaoCatalogo>& catalogo)
{
    plat::Transacao t(bd);
    for (const FuncaoCatalogo& f : catalogo)
        Insere(bd, QStringLiteral("QORPMENUSEL"),
               {QStringLiteral("FUNCAO"), QStringLiteral("DESCRICAO"), QStringLiteral("NOME"), QStringLiteral("MODULO")},
               {SqlTexto(f.funcao.trimmed(), 8), SqlTexto(f.descricao.trimmed(), 80), SqlTexto(f.nome.trimmed(), 80),
                SqlTexto(f.modulo.trimmed(), 80)});
    t.confirma();
}


namespace {

// The transactions of criaEsquema, PreenchePlanta and GravaCatalogo join the one opened here.
// PostgreSQL rolls back DDL as well, so a failure after DROP SCHEMA brings the old tables back;
// the demo files on disk are outside that protection. Returns false, with nothing changed, when
// the tables exist and recriar is off.
bool GeraPlantaPostgreSql(const Opcoes& o)
{
    auto bd = plat::BancoDados::abre(o.stringConexao);
    plat::Transacao t(*bd);
    // current_schema() is null when no schema of the search path exists; without the check, the
    // first CREATE TABLE would fail with a less clear error.
    const QString esquemaAtual = bd->consulta(QStringLiteral("SELECT current_schema()")).texto(0);
    if (esquemaAtual.isEmpty())
        throw plat::Erro(3000, QStringLiteral("O banco PostgreSQL não tem esquema para as tabelas"), QStringLiteral("Gerador"));
    // GRLATABS stands for the whole set of tables: a schema that has other tables but not this one
    // counts as new and is not dropped, even with recriar.
    const bool existe = !esquema::colunasTabela(*bd, QStringLiteral("GRLATABS")).isEmpty();
    if (existe) {
        if (!o.recriar)
            return false;
        // The schema goes whole with what it holds and comes back empty.
        const QString nome = QLatin1Char('"') + QString(esquemaAtual).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                             QLatin1Char('"');
        // Quotes inside the name are doubled, so a"b is written "a""b". The schema comes back
        // under the same name so that current_schema() finds it again, which creating and looking
        // up the tables depends on.
        bd->executa(QStringLiteral("DROP SCHEMA ") + nome + QStringLiteral(" CASCADE"));
        bd->executa(QStringLiteral("CREATE SCHEMA ") + nome);
    }
    esquema::criaEsquema(*bd, esquema::Motor::PostgreSQL);
    PreenchePlanta(*bd, o.escala);
    GravaCatalogo(*bd, o.catalogo);
    if (!o.pastaDemo.isEmpty())
        EscreveDemonstracao(*bd, o.pastaDemo, QDate::currentDate());
    // Fresh statistics of the new tables, so that the first queries are planned on them.
    QStringList tabelas;
    // Listed from the catalogue rather than from PreenchePlanta's summary, so it also covers
    // tables outside that summary and rows added after the earlier ANALYZE. BASE TABLE leaves the
    // views out.
    for (auto rs = bd->consulta(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                               "current_schema() AND table_type = 'BASE TABLE'"));
         !rs.eof(); rs.proximo())
        tabelas << rs.texto(0);
    for (const QString& tabela : tabelas)
        bd->executa(QStringLiteral("ANALYZE ") + tabela);
    t.confirma();
    return true;
}

} // namespace

// Returns false only when a database is already there and recriar is off; failures come as
// exceptions. A connection string wins over arquivoBanco, which is then not looked at.
bool GeraPlanta(const Opcoes& o)
{
    if (!o.stringConexao.isEmpty())
        return GeraPlantaPostgreSql(o);
    if (QFileInfo::exists(o.arquivoBanco)) {
        if (!o.recriar)
            return false;
        QFile::remove(o.arquivoBanco);
        QFile::remove(o.arquivoBanco + QStringLiteral("-wal"));
        QFile::remove(o.arquivoBanco + QStringLiteral("-shm"));
    }
    // Written under a temporary name, so an interrupted run leaves no half-made database.
    const QString temporario = o.arquivoBanco + QStringLiteral(".gerando");
    // Clears what an interrupted run left; otherwise that file would be opened and filled over its
    // own rows.
    QFile::remove(temporario);
    {
        // The inner block ends the connection before the rename. Closing the last connection folds
        // the WAL into the main file, so the -wal and -shm files removed afterwards hold nothing
        // still needed.
        auto bd = plat::BancoDados::abre(esquema::stringConexaoSqlite(temporario), {.criaArquivo = true});
        esquema::criaEsquema(*bd, esquema::Motor::SQLite);
        // The fill and the catalogue commit separately here, unlike on PostgreSQL; it is the
        // rename that makes the result appear as one.
        PreenchePlanta(*bd, o.escala);
        GravaCatalogo(*bd, o.catalogo);
        if (!o.pastaDemo.isEmpty())
            EscreveDemonstracao(*bd, o.pastaDemo, QDate::currentDate());
        // Statistics of the filled tables. Without them SQLite takes any index whose first column
        // is compared to a constant as selective: a join reached an order's operations through the
        // subcentre range (every operation of the company) instead of the order's key.
        bd->executa(QStringLiteral("ANALYZE"));
    }
    QFile::remove(temporario + QStringLiteral("-wal"));
    QFile::remove(temporario + QStringLiteral("-shm"));
    // A journal left by a database file of the same name that is gone would be applied to
    // the new file and corrupt it.
    QFile::remove(o.arquivoBanco + QStringLiteral("-wal"));
    QFile::remove(o.arquivoBanco + QStringLiteral("-shm"));
    // QFile::rename does not overwrite: it returns false when the target exists, which is why the
    // old database was removed above. On failure the finished file stays under its .gerando name
    // until the next run deletes it.
    if (!QFile::rename(temporario, o.arquivoBanco))
        throw plat::Erro(75, QStringLiteral("Não foi possível gravar ") + o.arquivoBanco, QStringLiteral("Arquivo"));
    return true;
}

// The string is built from the absolute path, so the database is found from any working folder.
void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& arquivoBanco)
{
    EscreveArquivoConexao(pasta, nomeArquivo, QStringLiteral("SQLITE"), esquema::stringConexaoSqlite(arquivoBanco));
}

// Both kinds end here: CompletaStringPostgresql is applied whatever tipo says, so it also receives
// the SQLite strings built above.
void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& tipo, const QString& str)
{
    GravaArquivoConexao(QDir(pasta).filePath(nomeArquivo), tipo, plat::CompletaStringPostgresql(str), QStringLiteral("."));
}

} // namespace qor::gerador
