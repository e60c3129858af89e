/*
 * Declares the query screen for active connections. The constructor fills one DefinicaoConsulta
 * with filters, existence check, rows, columns, totals and report, then hands it to declara; its
 * lambdas run later, when the screen is used. The row step leaves its counts in conexoes_ and
 * usuarios_, which the summary reads, so the rows must be computed first. The report takes its
 * text from the grid cells and so repeats their blanks.
 */
#include "tab/utilitarios/frmConTabCon.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "platform/Erro.h"
#include "tab/utilitarios/ConsultaConexoes.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace conexoes;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kMatriculaInicial = u"txtMatriculaInicial"_s;
const QString kMatriculaFinal = u"txtMatriculaFinal"_s;
// The application range sits in boxes named txtFuncao. These constants are both the filter keys
// and the names given to caixa, so they must stay the same in both uses.
const QString kAplicacaoInicial = u"txtFuncaoInicial"_s;
const QString kAplicacaoFinal = u"txtFuncaoFinal"_s;
const QString kTotalConexao = u"lblTotalConexao"_s;
const QString kTotalUsuario = u"lblTotalUsuario"_s;

// Grid columns by name.
const QString kMatricula = u"Matricula"_s;
const QString kNome = u"Nome"_s;
const QString kAplicacao = u"Aplicacao"_s;
const QString kConexao = u"Conexao"_s;
const QString kData = u"Data"_s;

// The order follows the fields of FaixasConexoes. All four are strings, so the compiler would not
// notice a swap.
FaixasConexoes Faixas(const ValoresFiltro& v)
{
    return {v[kMatriculaInicial], v[kMatriculaFinal], v[kAplicacaoInicial], v[kAplicacaoFinal]};
}

// Lays each text at its position in one line, so titles and filter line share the positions used
// for the report rows.
QString Posiciona(std::initializer_list<std::pair<int, QString>> textos)
{
    QString l;
    for (const auto& [posicao, texto] : textos)
        Coloca(l, posicao, texto);
    return l;
}

} // namespace

frmConTabCon::frmConTabCon(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmConTabCon"_s, N("Consulta Conexões Ativas"), pai)
{
    DefinicaoConsulta d;
    d.filtros += FaixaDeCodigos(
        {kMatriculaInicial, kMatriculaFinal, N("Matrícula"), kLargCodigo,
         N("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas conectadas"),
         N("Informe a Sigla do Usuário final. F2 - Consulta Matrículas conectadas"),
         N("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."), true,
         Fonte::lista(N("Selecione uma Matrícula conectada"), [](Contexto&) { return SqlUsuariosConectados(); }), {}});
    d.filtros += FaixaDeCodigos(
        {kAplicacaoInicial, kAplicacaoFinal, N("Aplicativo"), kLargCodigo,
         N("Informe o aplicativo inicial. F2 - Consulta Aplicativos em uso"),
         N("Informe o aplicativo final. F2 - Consulta Aplicativos em uso"),
         N("Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija."), true,
         Fonte::lista(N("Selecione um Aplicativo em uso"), [](Contexto&) { return SqlAplicacoesEmUso(); }), {}});
    // last() is the application range appended just above; a filter added between the two would
    // receive this setting instead.
    d.filtros.last().focoAposEnter(N("cmdConsultar"));

    // Ranges without any registry row leave no result and no counts on the screen.
    d.existencia = {[](FormConsulta& f) {
                        if (ExisteConexao(f.ctx(), Faixas(f.valores())))
                            return true;
                        f.caixa(kTotalConexao)->clear();
                        f.caixa(kTotalUsuario)->clear();
                        return false;
                    },
                    N("Não existe informação para os parâmetros informados."), kMatriculaInicial};
    // A user's code and name on his first line only.
    d.linhas = [this](FormConsulta& f) {
        QVector<LinhaCalculada> r;
        // The counts restart with each query. They are members because the summary lambda reads
        // them after this one has returned.
        conexoes_ = usuarios_ = 0;
        QString anterior;
        for (const ConexaoListada& k : LeConexoes(f.ctx(), Faixas(f.valores()))) {
            // The row values keep the user's code and name on every line; only the displayed cells
            // set below may be blank.
            LinhaCalculada l({{kMatricula, k.matricula},
                              {kNome, k.nome},
                              {kAplicacao, k.aplicacao},
                              {kConexao, k.conexao},
                              {kData, k.data}});
            l.celulas = {{kAplicacao, k.aplicacao},
                         {kConexao, k.conexao},
                         {kData, k.data.isValid() ? k.data.toString(u"dd/MM/yyyy HH:mm"_s) : QString()}};
            // Relies on the listing being ordered by user. Rows of ANA, ANA and BETO give 3
            // connections and 2 users, with the second ANA line blank in code and name. The
            // isEmpty test covers a first row whose code is empty, which would equal the initial
            // anterior and go uncounted.
            if (r.isEmpty() || k.matricula != anterior) {
                ++usuarios_;
                l.celulas.insert(kMatricula, k.matricula);
                l.celulas.insert(kNome, k.nome);
            } else {
                l.celulas.insert(kMatricula, QString());
                l.celulas.insert(kNome, QString());
            }
            anterior = k.matricula;
            ++conexoes_;
            r << l;
        }
        return r;
    };
    d.colunas = {ColunaConsulta::texto(N("Matrícula"), kMatricula), ColunaConsulta::texto(N("Nome"), kNome),
                 ColunaConsulta::texto(N("Aplicativo"), kAplicacao), ColunaConsulta::texto(N("IP de Conexão"), kConexao),
                 ColunaConsulta::texto(N("Data"), kData, AlinCentro)};
    d.colunaElastica = kNome;
    // Sorting by a header would part a user's blank lines from the first one, which alone shows
    // whose they are.
    d.ordenaPeloCabecalho = false;
    d.minimoExportacao = 2;
    d.dicaGrade = N("Consultando conforme parâmetros solicitados. F2-Copia seleção");
    d.resumo.linhas = {{QString(), {{kTotalConexao, N("Nº de conexões")}}}, {QString(), {{kTotalUsuario, N("Nº de usuários")}}}};
    d.resumo.inicial = QString();
    // Shows the counts left by the last run of d.linhas, without querying again.
    d.resumo.preenche = [this](FormConsulta&) {
        return QHash<QString, QString>{{kTotalConexao, NumeroTela(conexoes_, 0)}, {kTotalUsuario, NumeroTela(usuarios_, 0)}};
    };

    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA");
    // With codes of 15 characters the first text takes 14 + 15 + 5 + 15 = 49 positions, so it ends
    // before the second begins at 53.
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        return Posiciona({{1, N("MATRÍCULA DE: ") + v[kMatriculaInicial] + N(" ATÉ ") + v[kMatriculaFinal]},
                          {53, N("APLICATIVO DE: ") + v[kAplicacaoInicial] + N(" ATÉ ") + v[kAplicacaoFinal]}});
    };
    // These positions must match those in d.relatorio.linha. A code of 15 starting at 1 ends at
    // 15, leaving one blank before the name at 17; an application of 15 at 98 ends at 112, before
    // the address at 114.
    d.relatorio.titulos = Posiciona(
        {{1, N("MATRÍCULA")}, {17, N("NOME")}, {98, N("APLICATIVO")}, {114, N("IP DA CONEXÃO")}, {130, N("DATA ATUAL.")}});
    d.relatorio.contadorCabecalho = 9;
    d.relatorio.reserva = 1;
    // A user's first line starts with his code and name.
    d.relatorio.linha = [](const FormConsulta& f, int linha) {
        QString l;
        // A blank code cell marks a further line of the same user, so positions 1 to 97 stay empty
        // there.
        if (const QString codigo = f.celula(linha, kMatricula); !codigo.trimmed().isEmpty()) {
            Coloca(l, 1, codigo);
            Coloca(l, 17, f.celula(linha, kNome));
        }
        Coloca(l, 98, f.celula(linha, kAplicacao));
        Coloca(l, 114, f.celula(linha, kConexao));
        Coloca(l, 130, f.celula(linha, kData));
        return l;
    };
    // The boxes are fetched by name only after this call, since they come from the filters and the
    // summary declared in d. After the move d must not be read again.
    declara(std::move(d));

    txtMatriculaInicial = caixa(kMatriculaInicial);
    txtMatriculaFinal = caixa(kMatriculaFinal);
    txtFuncaoInicial = caixa(kAplicacaoInicial);
    txtFuncaoFinal = caixa(kAplicacaoFinal);
    lblTotalConexao = caixa(kTotalConexao);
    lblTotalUsuario = caixa(kTotalUsuario);
}

// Runs the inherited printing first, then puts the focus back on the first filter, ready for
// another range.
void frmConTabCon::imprime()
{
    FormConsulta::imprime();
    foca({txtMatriculaInicial});
}

} // namespace qor
