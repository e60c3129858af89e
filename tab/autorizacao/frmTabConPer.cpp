/*
 * Declares a query form through one DefinicaoConsulta: filters, existence check, lines, columns
 * and report, mostly as callbacks that FormConsulta is handed by declara. On a query the filter
 * values become a FaixasAutorizacoes, LeAutorizacoes reads the grants and Linhas turns them into
 * grouped grid lines. The grid is then the source of the report: LinhasImpressas reads cells and
 * underlining back from it instead of querying again. Column names tie these steps together, so a
 * name used in Linhas must match the one in the column list and in the printing code.
 */
#include "tab/autorizacao/frmTabConPer.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "platform/Erro.h"
#include "tab/autorizacao/ConsultaAutorizacoes.h"
#include "tab/autorizacao/ModAutorizacoes.h"
#include "tab/autorizacao/ModFuncoes.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace autorizacoes;

namespace {

// The captions are narrow literals with accented letters, so they are decoded as UTF-8 explicitly.
QString N(const char* t) { return QString::fromUtf8(t); }

const QString kEmpresaInicial = u"txtEmpresaInicial"_s;
const QString kEmpresaFinal = u"txtEmpresaFinal"_s;
const QString kMatriculaInicial = u"txtMatriculaInicial"_s;
const QString kMatriculaFinal = u"txtMatriculaFinal"_s;
const QString kFuncaoInicial = u"txtFuncaoInicial"_s;
const QString kFuncaoFinal = u"txtFuncaoFinal"_s;

// Grid columns by name.
const QString kCodigo = u"Codigo"_s;
const QString kFuncao = u"Funcao"_s;
const QString kDescricao = u"Descricao"_s;
const QString kModulo = u"Modulo"_s;
const QString kObservacao = u"Observacao"_s;
const QString kDataAtual = u"DataAtual"_s;
const QString kMatrAtual = u"MatrAtual"_s;
// A function line whose catalogue caption carried "&".
const QString kSublinhada = u"Sublinhada"_s;

// Both the existence check and the reading of the lines build their ranges here, so they work on
// the same six limits. The order of the values must follow the fields of FaixasAutorizacoes.
FaixasAutorizacoes Faixas(const ValoresFiltro& v)
{
    return {v[kEmpresaInicial], v[kEmpresaFinal], v[kMatriculaInicial], v[kMatriculaFinal], v[kFuncaoInicial], v[kFuncaoFinal]};
}

// A user line, then per company a company line, its function lines and the line counting
// them; an empty line between users.
QVector<LinhaCalculada> Linhas(const QVector<AutorizacaoListada>& lidas)
{
    // Groups are found by comparing neighbours, so the grants must arrive ordered by user and then
    // by company; a user who came back later in the list would get a second heading. For example,
    // a user with two functions in company 01 and one in 02 gives eight lines: user, 01, two
    // functions, total 2, 02, one function, total 1.
    QVector<LinhaCalculada> r;
    // The heading's cells hold what is shown, while its record holds the keys behind the line: the
    // user alone for a user line, user and company for a company line.
    const auto titulo = [&r](const QString& codigo, const QString& nome, Registro valores) {
        LinhaCalculada l(std::move(valores));
        l.celulas = {{kCodigo, codigo}, {kDescricao, nome}};
        r << l;
    };
    // This counter may share its name with the namespace: lookup before "::" skips variables, so
    // funcoes::DescricaoGrade below still resolves.
    int funcoes = 0;
    for (int i = 0; i < lidas.size(); ++i) {
        const AutorizacaoListada& a = lidas[i];
        // The test for the first index comes first, so the element before the list is never read.
        const bool novoUsuario = i == 0 || a.matricula != lidas[i - 1].matricula;
        if (novoUsuario) {
            if (i > 0)
                r << LinhaCalculada();
            titulo(a.matricula, a.nome, {{N("Matricula"), a.matricula}});
        }
        // A new user opens a company line even when the company equals that of the previous user.
        if (novoUsuario || a.empresa != lidas[i - 1].empresa)
            titulo(a.empresa, a.nomeEmpresa, {{N("Matricula"), a.matricula}, {N("Empresa"), a.empresa}});
        bool sublinhada = false;
        const QString descricao = funcoes::DescricaoGrade(a.descricao, &sublinhada);
        r << LinhaCalculada({{N("Matricula"), a.matricula},
                             {N("Empresa"), a.empresa},
                             {kFuncao, a.funcao.trimmed()},
                             {kDescricao, descricao},
                             {kModulo, a.modulo.trimmed()},
                             {kObservacao, a.observacao.trimmed()},
                             {kDataAtual, a.dataAtual},
                             {kMatrAtual, a.matrAtual.trimmed()},
                             {kSublinhada, sublinhada}});
        ++funcoes;
        // The end of the list is tested before the next element is read. A change of user closes
        // the group too, since two users can follow each other in the same company.
        const bool fimDoGrupo =
            i + 1 == lidas.size() || lidas[i + 1].matricula != a.matricula || lidas[i + 1].empresa != a.empresa;
        if (fimDoGrupo) {
            LinhaCalculada total;
            // The total fills the description and leaves the code blank, so LinhasImpressas prints
            // it through the function layout, with the text at position 26.
            total.celulas = {{kDescricao, N("Nº de Funções: ") + NumeroTela(funcoes, 0)}};
            r << total;
            // The count starts again for each company, not for each user.
            funcoes = 0;
        }
    }
    return r;
}

QString Posiciona(std::initializer_list<std::pair<int, QString>> textos)
{
    QString l;
    for (const auto& [posicao, texto] : textos)
        Coloca(l, posicao, texto);
    return l;
}

// A user or company line prints its code and name; any other its function, the description
// ("* " before an underlined one), module, date and author, and the observation under them.
QStringList LinhasImpressas(const FormConsulta& f, int linha)
{
    // A filled code cell is what tells user and company lines from the others; function, total and
    // empty lines leave it blank.
    const QString codigo = f.celula(linha, kCodigo);
    if (!codigo.trimmed().isEmpty())
        return {Posiciona({{1, codigo}, {17, f.celula(linha, kDescricao)}})};
    const Grade& g = *f.grdconsulta();
    const QString marca = g.sublinhado(linha, f.colunaDe(kDescricao)) ? N("* ") : QString();
    // The texts are cut as well as padded to keep the columns apart: 65 characters from 26 end one
    // short of 92, and 37 from 92 end one short of 130. The mark "* " counts in the 65, which
    // leaves 63 for a marked description.
    QStringList r{Posiciona({{17, f.celula(linha, kFuncao)},
                             {26, QString(marca + f.celula(linha, kDescricao)).trimmed().leftJustified(65, QLatin1Char(' '), true)},
                             {92, f.celula(linha, kModulo).trimmed().leftJustified(37, QLatin1Char(' '), true)},
                             {130, f.celula(linha, kDataAtual)},
                             {141, f.celula(linha, kMatrAtual)}})};
    // The second printed line exists only for a function with an observation, so a grant takes one
    // or two lines on paper.
    if (const QString obs = f.celula(linha, kObservacao).trimmed(); !obs.isEmpty())
        r << Posiciona({{26, obs}});
    return r;
}

} // namespace

frmTabConPer::frmTabConPer(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmTabConPer"_s, N("Consulta Autorizações"), pai)
{
    DefinicaoConsulta d;
    auto empresas = FaixaDeCodigos(
        {kEmpresaInicial, kEmpresaFinal, N("Empresa"), kLargEmpresa,
         N("Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."),
         N("Informe o código da empresa Final. F2 - Consulta códigos de Empresas."),
         N("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."), true,
         Fonte::lista(N("Selecione um código de Empresa"), [](Contexto&) { return SqlEmpresas(); }), {}});
    // The company range opens as 00 to 99; the user and function ranges get no initial value here.
    empresas[0].valorInicial(N("00"));
    empresas[1].valorInicial(N("99"));
    d.filtros += empresas;
    d.filtros += FaixaDeCodigos({kMatriculaInicial, kMatriculaFinal, N("Matrícula"), kLargMatricula,
                                 N("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"),
                                 N("Informe a Sigla do Usuário final. F2 - Consulta Matrículas"), kMsgFaixaInvertida, true,
                                 Fonte::lista(N("Selecione uma Matrícula"), [](Contexto&) { return SqlUsuariosAtivos(); }),
                                 {}});
    d.filtros += FaixaDeCodigos({kFuncaoInicial, kFuncaoFinal, N("Função"), kLargFuncao,
                                 N("Informe a função inicial. F2 - Consulta Funções"),
                                 N("Informe a função final. F2 - Consulta Funções"),
                                 N("Função inicial deverá ser menor ou igual a final. Verifique e corrija."), true,
                                 Fonte::lista(N("Selecione uma Função"), [](Contexto&) { return SqlFuncoesCatalogo(); }),
                                 {}});
    d.filtros.last().focoAposEnter(N("cmdConsultar"));

    // Ranges that hold no grant at all leave no result on the screen.
    d.existencia = {[](FormConsulta& f) { return ExisteAutorizacao(f.ctx(), Faixas(f.valores())); },
                    N("Não existe informação para os parâmetros informados."), kEmpresaInicial};
    // The ranges are read from the fields when the query runs, not when the form is built.
    d.linhas = [](FormConsulta& f) { return Linhas(LeAutorizacoes(f.ctx(), Faixas(f.valores()))); };
    d.colunas = {ColunaConsulta::texto(N("Matr./Empresa"), kCodigo),   ColunaConsulta::texto(N("Função"), kFuncao),
                 ColunaConsulta::texto(N("Nome/Descrição"), kDescricao), ColunaConsulta::texto(N("Módulo"), kModulo),
                 ColunaConsulta::texto(N("Observação"), kObservacao),  ColunaConsulta::data(N("Data Atual."), kDataAtual),
                 ColunaConsulta::texto(N("Matr. Atual."), kMatrAtual)};
    // A caption with an accelerator mark: that cell underlined.
    d.completaGrade = [](FormConsulta& f, Grade& g) {
        const int col = f.colunaDe(kDescricao);
        for (int l = 1; l < g.linhas(); ++l)
            if (g.registro(l).valor(kSublinhada).toBool())
                g.setSublinhado(l, col, true);
    };
    // "Sem movimento" (grants only of unknown users or companies) prints too.
    d.semMovimentoListado = [](FormConsulta&) { return true; };
    // Sorting by a column would tear the function lines away from their user, company and total
    // lines.
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = N("Consultando conforme parâmetros solicitados. F2-Copia seleção");

    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA");
    // The pieces are spaced for their longest usual values: "EMPRESA DE: 00 ATÉ 99" takes 21
    // characters from 1, clear of the next piece at 25.
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        return Posiciona({{1, N("EMPRESA DE: ") + v[kEmpresaInicial] + N(" ATÉ ") + v[kEmpresaFinal]},
                          {25, N("MATRÍCULA DE: ") + v[kMatriculaInicial] + N(" ATÉ ") + v[kMatriculaFinal]},
                          {77, N("FUNÇÃO DE: ") + v[kFuncaoInicial] + N(" ATÉ ") + v[kFuncaoFinal]}});
    };
    // The first four titles stand at the positions LinhasImpressas uses for the same columns; a
    // column moved there has to be moved here too.
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return QStringList{Posiciona({{1, N("MATR./EMPRESA")},
                                      {17, N("FUNÇÃO")},
                                      {26, N("DESCRIÇÃO")},
                                      {92, N("MÓDULO")},
                                      {129, N("DATA ATUAL.")},
                                      {141, N("MATR. ATUAL.")}}),
                           Posiciona({{26, N("OBSERVAÇÃO")}})};
    };
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.reserva = 2;
    d.relatorio.linhas = LinhasImpressas;
    d.exporta = false;
    // The definition is moved away here, so every setting of it must come before this call; the
    // boxes are fetched by name after it.
    declara(std::move(d));

    txtEmpresaInicial = caixa(kEmpresaInicial);
    txtEmpresaFinal = caixa(kEmpresaFinal);
    txtMatriculaInicial = caixa(kMatriculaInicial);
    txtMatriculaFinal = caixa(kMatriculaFinal);
    txtFuncaoInicial = caixa(kFuncaoInicial);
    txtFuncaoFinal = caixa(kFuncaoFinal);
}

void frmTabConPer::executaConsulta()
{
    // The base class runs the query and fills the grid first, because the test below needs the
    // resulting line count. A result with grants has at least five lines: headings, user, company,
    // function and total.
    FormConsulta::executaConsulta();
    // Only "Sem movimento": the grid stays hidden (the report still prints it).
    if (grdconsulta()->linhas() <= 2) {
        grdconsulta()->setEnabled(false);
        grdconsulta()->hide();
    }
}

} // namespace qor
