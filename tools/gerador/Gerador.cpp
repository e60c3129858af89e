/*
 * Builds a complete demo database, either a new SQLite file or the current schema of a PostgreSQL
 * database, and writes the connection file that points to one. GeraPlanta chooses the engine; both
 * paths then create the schema, fill the plant, store the menu catalogue, write the optional demo
 * folder and refresh the planner's statistics, in that order. PreenchePlanta holds the central
 * sequence: shell rows, the plant itself, then the demonstration steps that build on it.
 * PostgreSQL relies on one outer transaction to hide unfinished work, SQLite on a temporary file
 * renamed at the end.
 */
#include "tools/gerador/Gerador.h"

#include "common/base/ArquivoConexao.h"
#include "platform/StringConexao.h"
#include "common/base/Configuracao.h"
#include "common/base/Embaralha.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"
#include "tools/gerador/AnaliseMSVDemo.h"
#include "tools/gerador/AcompanhamentoDemo.h"
#include "tools/gerador/ApontamentosDemo.h"
#include "tools/gerador/Demonstracao.h"
#include "tools/gerador/CalendarioDemo.h"
#include "tools/gerador/EventosDemo.h"
#include "tools/gerador/InicioOperacaoDemo.h"
#include "tools/gerador/ManutencaoDemo.h"
#include "tools/gerador/OcupacaoMrpDemo.h"
#include "tools/gerador/PedidosVendaDemo.h"
#include "tools/gerador/PlanoDemo.h"
#include "tools/gerador/PlanoMrpDemo.h"
#include "tools/gerador/PosicaoDemo.h"
#include "tools/gerador/ProducaoExpedicaoDemo.h"
#include "tools/gerador/SimulacaoDemo.h"
#include "tools/gerador/UtilitariosDemo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

// Joins the values into the statement as they are, so each must already be an SQL literal: text
// through SqlTexto, numbers bare. Columns and values pair by position and need equal counts.
void Insere(plat::BancoDados& bd, const QString& tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(u"INSERT INTO "_s + tabela + u" ("_s + colunas.join(u", "_s) +
               u") VALUES ("_s + valores.join(u", "_s) + u")"_s);
}

// Writes the rows that do not depend on the scale: parameters, users, grants, units and counters.
// They are plain inserts with fixed keys, meant for freshly created tables. The date it uses is
// the current day, not the reference day handed to PreenchePlanta.
void PreencheShell(plat::BancoDados& bd)
{
    // System parameters: company name; type, partner code, company, unit, quality lots on.
    QString abrev = u"C0000101UN01      S"_s;
    // abrev packs its fields without separators, so the blanks count: the company takes characters
    // 7 and 8, the unit starts at 9 and the final S is character 19. A longer unit code must use
    // up blanks, not push the S along.
    Insere(bd, u"GRLATABS"_s,
           {u"ATABS_TABELA"_s, u"ATABS_CODIGO_ALFA"_s, u"ATABS_DESCRICAO"_s,
            u"ATABS_DESC_ABREV"_s},
           {SqlTexto(u"PDRA"_s), SqlTexto(u"PARAM-SIS"_s, 15),
            SqlTexto(u"Metalúrgica Serra Azul Ltda"_s), SqlTexto(abrev)});
    Insere(bd, u"GRLATABS"_s,
           {u"ATABS_TABELA"_s, u"ATABS_CODIGO_ALFA"_s, u"ATABS_DESCRICAO"_s,
            u"ATABS_DESC_ABREV"_s},
           {SqlTexto(u"PDRA"_s), SqlTexto(u"MOEDA"_s, 15), SqlTexto(u"Moeda padrão"_s),
            SqlTexto(u"R$   "_s)});

    const QString chave = u"KELMORVU"_s;
    // The cipher call takes nothing of the user, so one result serves each row below. EmailDemo
    // repeats the call with the same arguments for its extra user; change both together or that
    // user's password will differ.
    const QString senha = CifraSenha(QString::fromLatin1(kSenhaDemo), u"1"_s, chave);
    const QString hoje = QDate::currentDate().toString(u"yyyyMMdd"_s);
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
    // Names are read as UTF-8 because they hold accents; the other columns are plain ASCII, for
    // which Latin-1 gives the same text.
    for (const Usuario& u : usuarios)
        Insere(bd, u"GRLAMATR"_s,
               {u"AMATR_MATRICULA"_s, u"AMATR_NOME"_s, u"AMATR_SENHA"_s,
                u"AMATR_RENOVA"_s, u"AMATR_STS_ATIVA"_s, u"AMATR_EMAIL"_s,
                u"AMATR_ORGAO"_s, u"AMATR_PRIORIDADE"_s},
               {SqlTexto(QString::fromLatin1(u.matricula), 15), SqlTexto(QString::fromUtf8(u.nome)), SqlTexto(senha, 8),
                SqlTexto(hoje), SqlTexto(QString::fromLatin1(u.ativo)), SqlTexto(QString::fromLatin1(u.email)),
                SqlTexto(u"PCP"_s), SqlTexto(u"01"_s)});

    // The restricted user may use the master schedule (launcher button 1) and the production
    // programming (button 3), each with a few entries.
    for (const char* f : {"1", "11", "13", "132", "1321", "15", "3", "31", "311", "32", "131", "33", "333", "3331"})
        Insere(bd, u"AUTORIZAMATRS"_s,
               {u"CODIGOEMP"_s, u"MATRICULA"_s, u"FUNCAO"_s, u"DESCRICAO"_s,
                u"MATRATUAL"_s},
               {SqlTexto(u"01"_s), SqlTexto(u"RESTRITO"_s, 15), SqlTexto(QString::fromLatin1(f), 8),
                SqlTexto(u"Demonstração"_s, 30), SqlTexto(u"DEMO"_s, 15)});
    // A grant of a code no program's menu has (the tables program lists it without a caption),
    // and the grants of the inactive user (listed and deletable, though he cannot sign in).
    struct Concessao { const char* matricula; const char* funcao; const char* obs; const char* data; };
    const Concessao outras[] = {
        {"RESTRITO", "77", "Função fora do catálogo", "2025-11-03"},
        {"INATIVO", "1", "Antes de sair da empresa", "2025-06-30"},
        {"INATIVO", "11", "Antes de sair da empresa", "2025-06-30"},
    };
    // Unlike the grants above, these carry their own date in DATAATUAL, given as year-month-day
    // text.
    for (const Concessao& o : outras)
        Insere(bd, u"AUTORIZAMATRS"_s,
               {u"CODIGOEMP"_s, u"MATRICULA"_s, u"FUNCAO"_s, u"DESCRICAO"_s,
                u"MATRATUAL"_s, u"DATAATUAL"_s},
               {SqlTexto(u"01"_s), SqlTexto(QString::fromLatin1(o.matricula), 15),
                SqlTexto(QString::fromLatin1(o.funcao), 8), SqlTexto(QString::fromUtf8(o.obs), 30),
                SqlTexto(u"DEMO"_s, 15), SqlTexto(QString::fromLatin1(o.data))});

    Insere(bd, u"GRLAPPLN"_s,
           {u"EMPRESA"_s, u"UNIDADE"_s, u"APLICACAO_ESTQ"_s, u"UM_ORIGEM"_s,
            u"UM_DESTINO"_s},
           {SqlTexto(u"01"_s), SqlTexto(u"UN01"_s, 8), SqlTexto(u"ESTOQUE"_s, 15),
            SqlTexto(u"MIN"_s, 4), SqlTexto(u"HR"_s, 4)});
    // The factor for the unit pair named in the row above: 1 / 60 to ten decimals, so 90 MIN
    // become 1.5 HR after rounding. It is passed bare, as a number.
    Insere(bd, u"GRLAFCNV"_s,
           {u"AFCNV_UM_ORIGEM"_s, u"AFCNV_UM_DESTINO"_s, u"AFCNV_FATOR"_s},
           {SqlTexto(u"MIN"_s, 4), SqlTexto(u"HR"_s, 4), u"0.0166666667"_s});
    Insere(bd, u"GRLAPMRP"_s,
           {u"EMPRESA"_s, u"UNIDADE"_s, u"OVERLAP_MSV"_s, u"AJUSTA_DATA_MSV"_s,
            u"ANTECIPA_INI_MSV"_s, u"REPLANEJA_DT_MSV"_s, u"USA_PRE_CONTR_MSV"_s},
           {SqlTexto(u"01"_s), SqlTexto(u"UN01"_s, 8), SqlTexto(u"N"_s),
            SqlTexto(u"S"_s), SqlTexto(u"N"_s), SqlTexto(u"S"_s), SqlTexto(u"N"_s)});
    struct Proc { const char* cod; const char* desc; const char* tipo; const char* aloc; };
    // Produtos in the demonstration code selects items by the origin F, so renaming that code here
    // alone would separate the two.
    const Proc procs[] = {{"C", "Comprado", "C", "S"}, {"F", "Fabricado", "F", "S"}, {"X", "Fantasma", "X", "N"}};
    for (const Proc& p : procs)
        Insere(bd, u"GRLAPROC"_s,
               {u"APROC_CODIGO"_s, u"APROC_DESCRICAO"_s, u"APROC_TIPO"_s,
                u"APROC_GERA_ALO"_s},
               {SqlTexto(QString::fromLatin1(p.cod)), SqlTexto(QString::fromLatin1(p.desc)), SqlTexto(QString::fromLatin1(p.tipo)),
                SqlTexto(QString::fromLatin1(p.aloc))});
    // Each counter starts at 0, written as a bare number for this company and unit.
    for (const char* cod : {"OPS", "RCS"})
        Insere(bd, u"GRLASEQS"_s,
               {u"ASEQS_EMPRESA"_s, u"ASEQS_UNIDADE"_s, u"ASEQS_CODIGO"_s,
                u"ASEQS_SEQUENCIAL"_s},
               {SqlTexto(u"01"_s), SqlTexto(u"UN01"_s, 8), SqlTexto(QString::fromLatin1(cod)),
                u"0"_s});
}

} // namespace

// Takes the current day as the reference and drops the summary; callers that need the summary or a
// fixed day use the other overload.
void PreenchePlanta(plat::BancoDados& bd, int escala) { PreenchePlanta(bd, escala, QDate::currentDate()); }

// Runs as one unit: an exception in any step leaves before confirma. The order is part of the
// contract, since the demonstration steps look up rows of EscrevePlanta and of the shell. hoje is
// passed on so that dated rows agree with one another.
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
            bd.executa(u"ANALYZE "_s + tabela);
    // Sets balances to exact values from the movements and stock present at this moment. A later
    // step that changes either for the same items would shift them, the exact zero first of all.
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
    // Counts on the transaction opened above, so it has to stay before confirma.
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

// Only adds rows, so a second call on the same database would insert the catalogue again. Fields
// are trimmed before they are fitted to the column widths, so outer blanks do not use up room; an
// empty catalogue writes nothing.
void GravaCatalogo(plat::BancoDados& bd, const QList<FuncaoCatalogo>& catalogo)
{
    plat::Transacao t(bd);
    for (const FuncaoCatalogo& f : catalogo)
        Insere(bd, u"QORPMENUSEL"_s,
               {u"FUNCAO"_s, u"DESCRICAO"_s, u"NOME"_s, u"MODULO"_s},
               {SqlTexto(f.funcao.trimmed(), 8), SqlTexto(f.descricao.trimmed(), 80), SqlTexto(f.nome.trimmed(), 80),
                SqlTexto(f.modulo.trimmed(), 80)});
    t.confirma();
}


namespace {

// Everything, including dropping the old schema, happens in one transaction. PostgreSQL can roll
// back such statements, so a failure before confirma leaves the previous plant in place; files
// written to pastaDemo are not covered. Returns false, with nothing changed, when a plant exists
// and recriar is off.
bool GeraPlantaPostgreSql(const Opcoes& o)
{
    auto bd = plat::BancoDados::abre(o.stringConexao);
    plat::Transacao t(*bd);
    // current_schema() is null when no schema on the search path exists, and the new tables would
    // then have nowhere to go.
    const QString esquemaAtual = bd->consulta(u"SELECT current_schema()"_s).texto(0);
    if (esquemaAtual.isEmpty())
        throw plat::Erro(3000, u"O banco PostgreSQL não tem esquema para as tabelas"_s, u"Gerador"_s);
    // GRLATABS alone stands for a whole plant: a schema holding other tables but not this one is
    // treated as free and is not dropped.
    const bool existe = !esquema::colunasTabela(*bd, u"GRLATABS"_s).isEmpty();
    if (existe) {
        if (!o.recriar)
            return false;
        // The schema goes whole with what it holds and comes back empty.
        const QString nome = QLatin1Char('"') + QString(esquemaAtual).replace(QLatin1Char('"'), u"\"\""_s) +
                             QLatin1Char('"');
        // The name is quoted because PostgreSQL folds unquoted names to lower case, and an inner
        // quote is doubled. Creating it again under the same name keeps the search path valid for
        // the tables that follow.
        bd->executa(u"DROP SCHEMA "_s + nome + u" CASCADE"_s);
        bd->executa(u"CREATE SCHEMA "_s + nome);
    }
    esquema::criaEsquema(*bd, esquema::Motor::PostgreSQL);
    PreenchePlanta(*bd, o.escala);
    GravaCatalogo(*bd, o.catalogo);
    if (!o.pastaDemo.isEmpty())
        EscreveDemonstracao(*bd, o.pastaDemo, QDate::currentDate());
    // Fresh statistics of the new tables, so that the first queries are planned on them.
    QStringList tabelas;
    // Names are gathered first and used afterwards, so no ANALYZE runs while this result is still
    // being read. Views are left out by the table type. Unlike the pass in PreenchePlanta, this
    // one covers each base table and counts the demonstration, catalogue and mail rows.
    for (auto rs = bd->consulta(u"SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                               "current_schema() AND table_type = 'BASE TABLE'"_s);
         !rs.eof(); rs.proximo())
        tabelas << rs.texto(0);
    for (const QString& tabela : tabelas)
        bd->executa(u"ANALYZE "_s + tabela);
    t.confirma();
    return true;
}

} // namespace

// A connection string takes precedence, and arquivoBanco is then ignored. True means that a new
// plant was written, false that one was already there and recriar was off; failures arrive as
// exceptions.
bool GeraPlanta(const Opcoes& o)
{
    if (!o.stringConexao.isEmpty())
        return GeraPlantaPostgreSql(o);
    if (QFileInfo::exists(o.arquivoBanco)) {
        if (!o.recriar)
            return false;
        // SQLite keeps its write-ahead log and shared memory beside the database under these
        // suffixes, so they go with the file they belong to.
        QFile::remove(o.arquivoBanco);
        QFile::remove(o.arquivoBanco + u"-wal"_s);
        QFile::remove(o.arquivoBanco + u"-shm"_s);
    }
    // Written under a temporary name, so an interrupted run leaves no half-made database.
    const QString temporario = o.arquivoBanco + u".gerando"_s;
    // A leftover of an interrupted run would be opened as an existing database, and creating the
    // schema would meet its tables.
    QFile::remove(temporario);
    {
        // bd lives only in this block, so the database is closed before the clean-up and the
        // rename. Closing the last connection lets SQLite fold a write-ahead log into the main
        // file; with bd still open the log could hold data, and Windows would refuse the rename.
        auto bd = plat::BancoDados::abre(esquema::stringConexaoSqlite(temporario), {.criaArquivo = true});
        esquema::criaEsquema(*bd, esquema::Motor::SQLite);
        PreenchePlanta(*bd, o.escala);
        GravaCatalogo(*bd, o.catalogo);
        if (!o.pastaDemo.isEmpty())
            EscreveDemonstracao(*bd, o.pastaDemo, QDate::currentDate());
        // Statistics of the filled tables. Without them SQLite takes any index whose first column
        // is compared to a constant as selective: a join reached an order's operations through the
        // subcentre range (every operation of the company) instead of the order's key.
        bd->executa(u"ANALYZE"_s);
    }
    QFile::remove(temporario + u"-wal"_s);
    QFile::remove(temporario + u"-shm"_s);
    // A journal left by a database file of the same name that is gone would be applied to
    // the new file and corrupt it.
    QFile::remove(o.arquivoBanco + u"-wal"_s);
    QFile::remove(o.arquivoBanco + u"-shm"_s);
    // QFile::rename does not overwrite, so it succeeds only because the old file was removed at
    // the start. On failure the finished database stays under its temporary name until the next
    // run deletes it.
    if (!QFile::rename(temporario, o.arquivoBanco))
        throw plat::Erro(75, u"Não foi possível gravar "_s + o.arquivoBanco, u"Arquivo"_s);
    return true;
}

// Shortcut for a SQLite file: builds the connection string from the path and passes it on with the
// matching type.
void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& arquivoBanco)
{
    EscreveArquivoConexao(pasta, nomeArquivo, u"SQLITE"_s, esquema::stringConexaoSqlite(arquivoBanco));
}

void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& tipo, const QString& str)
{
    // The string goes through the PostgreSQL completion whatever tipo says, so that function has
    // to leave SQLite strings usable. filePath only joins the names and creates no folder; an
    // absolute nomeArquivo would be used as it is, ignoring pasta.
    GravaArquivoConexao(QDir(pasta).filePath(nomeArquivo), tipo, plat::CompletaStringPostgresql(str), u"."_s);
}

} // namespace qor::gerador
