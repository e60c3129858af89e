/*
 * Compares open MSV deliveries with what was shipped and, on demand, records those shipments. The
 * constructor fills a DefinicaoConsulta and hands it to the base form; the work runs later through
 * the functions stored in it. A query calls Linhas, which lays each group and its shipments out as
 * grid rows; Atualiza turns the group rows back into GrupoExpedicao values, and Contagens sums the
 * counts it leaves on them. Group rows are told from shipment rows by a positive Entregas field,
 * in both update and print. porProduto_ is set by the query and read when printing.
 */
#include "mps/msv/frmMovMPSCda.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasEncerramento.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ModMSV;

namespace {

// cmdAtualiza_Click in the header runs the action by this same text, so the two must change
// together.
const QString kBotaoAtualiza = u"cmdAtualiza"_s;
const QString kAplicacaoFinal = u"txtAplicacaoFinal"_s;
const QString kAplicacaoInicial = u"txtAplicacaoInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;

// Reads the literal as UTF-8, which the accented texts below need. It stands before the constants
// that call it while the file's globals are being initialised.
QString S(const char* t) { return QString::fromUtf8(t); }
const QString kEntregaFinal = S("txtEntregaFinal");
const QString kFirme = S("chkFirme");
const QColor kVermelho(255, 0, 0);

// The kinds of list behind F2, F3 and F4 must match the three sources given to FaixaDeCodigos in
// the constructor. A single arg call fills all the places, so %3 gets the same plural at its three
// occurrences.
QString Dica(const char* caixa, const char* qual, const char* plural)
{
    return S("Informe o %1 %2. F2 - Consulta %3 no MSV. F3 - Consulta %3 na Expedição. F4 - Consulta %3")
        .arg(S(caixa), S(qual), S(plural));
}

// The final date: blank means today; a date, not before today.
Conferencia ConfereEntregaFinal(FormConsulta& f)
{
    QLineEdit* e = f.caixa(kEntregaFinal);
    const QString hoje = DataServidor(f.ctx()).toString(S("ddMMyyyy"));
    // A blank box is accepted, but today's date is written into it, so the query and the printed
    // filter line read a real date instead of nothing.
    if (DigitosData(e).isEmpty()) {
        DefineDigitosData(e, hoje);
        return {};
    }
    if (const Conferencia r = ConfereData(e))
        return r;
    // Both dates go through DataSql because ddMMyyyy digits do not sort by date: 31012025 is above
    // 01022025 although it is the earlier day. Today itself is accepted.
    if (DataSql(DigitosData(e)) < DataSql(hoje))
        return Recusa{kMsgDataFinalMenor, e};
    return {};
}

// A group row (bold) with the rows of its shipments; quantities at zero or below in red.
QVector<LinhaCalculada> Linhas(Contexto& c, const FiltroExpedicao& f)
{
    QVector<LinhaCalculada> r;
    // One builder for both kinds of row, so the red rule is the same for them: a group with 0
    // shipped gets a red Total, and so does a shipment whose running figure is 0 or below.
    const auto linha = [&r](Registro valores, bool grupo) {
        LinhaCalculada x(std::move(valores), grupo);
        for (const QString& nome : {S("Quantidade"), S("Total")})
            if (x.registro.numero(nome) <= 0)
                x.cores.insert(nome, kVermelho);
        r << x;
    };
    LeGruposExpedicao(c, f, [&](const GrupoExpedicao& g) {
        linha({{S("Aplicacao"), g.aplicacao}, {S("Produto"), g.produto}, {S("Descricao"), SemBrancosFim(g.descricao)},
               {S("Entregas"), g.entregas}, {S("Data"), g.prevista}, {S("Quantidade"), g.encomendado}, {S("Total"), g.expedido}},
              true);
        // Shipment rows carry no Entregas value. That absence keeps Atualiza from sending them and
        // the report from putting a blank line before them; a positive value here would turn them
        // into groups.
        for (const Expedicao& e : g.expedicoes)
            linha({{S("Data"), e.data}, {S("Quantidade"), e.quantidade}, {S("Total"), e.acumulado}}, false);
    });
    return r;
}

// "&Atualizar": the shipments of the listed groups recorded; each group keeps the deliveries
// it closed or altered.
QString Atualiza(Contexto& c, QVector<Registro>& linhas)
{
    QVector<GrupoExpedicao> grupos;
    // Pointers into linhas, at the same index as grupos. They hold only while linhas is neither
    // resized nor reassigned, so nothing may be added to it before the last loop.
    QVector<Registro*> deles;
    for (Registro& r : linhas)
        if (const int n = static_cast<int>(r.numero(S("Entregas"))); n > 0) {
            grupos << GrupoExpedicao{r.texto(S("Aplicacao")), r.texto(S("Produto")), {}, r.texto(S("Data")), n,
                                     r.numero(S("Quantidade")), {}, {}, r.numero(S("Total"))};
            deles << &r;
        }
    const QVector<ResultadoExpedicao> feito = RegistraExpedicoes(c, grupos);
    // A result answers the group at its index. Ignorada leaves its row without a count; Encerrada
    // puts the group's number of deliveries under Encerradas, and the other results put it under
    // Atualizadas.
    for (int i = 0; i < feito.size(); ++i)
        if (feito[i] != ResultadoExpedicao::Ignorada)
            deles[i]->define(feito[i] == ResultadoExpedicao::Encerrada ? S("Encerradas") : S("Atualizadas"), grupos[i].entregas);
    return {};
}

// The deliveries closed and altered (a count of none shows as nothing).
QString Contagens(const QVector<Registro>& linhas)
{
    double encerradas = 0, atualizadas = 0;
    for (const Registro& r : linhas) {
        encerradas += r.numero(S("Encerradas"));
        atualizadas += r.numero(S("Atualizadas"));
    }
    // With three deliveries closed and none altered the message reads "Entregas encerradas:3.
    // Entregas atualizadas:."
    const auto conta = [](double n) { return n == 0 ? QString() : NumeroTela(n, 0); };
    return S("Entregas encerradas:") + conta(encerradas) + S(". Entregas atualizadas:") + conta(atualizadas) + S(".");
}

// Texts placed at report positions (1-based).
QString Posiciona(std::initializer_list<std::pair<int, QString>> textos)
{
    QString l;
    for (const auto& [posicao, texto] : textos)
        Coloca(l, posicao, texto);
    return l;
}

// The report's fields: the codes where the layout puts them, then the figures.
QVector<CampoRelatorio> CamposImpressos(bool porProduto)
{
    // Without the application column the product starts at 1 and its description at 18; with it
    // they move to 17 and 34. The figures from 101 on keep their places in both layouts.
    const int p = porProduto ? 1 : 17;
    QVector<CampoRelatorio> k{{S("Produto"), p},  {S("Descricao"), p + 17},    {S("Entregas"), 101, 7},
                              {S("Data"), 110},   {S("Quantidade"), 123, 16}, {S("Total"), 140, 16}};
    if (!porProduto)
        k.prepend({S("Aplicacao"), 1});
    return k;
}

} // namespace

frmMovMPSCda::frmMovMPSCda(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmMovMPSCda"), S("Atualiza entregas no Plano Mestre pelas NF-e Expedidas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {DataFiltro(kEntregaFinal, S("Entrega Final"), S("Informe a data de entrega final. F2 - Consulta Calendário."))
                     .conferida(ConfereEntregaFinal)};
    const auto lista = [](const char* titulo, QString (*sql)(Contexto&)) { return Fonte::lista(S(titulo), sql); };
    // F4: the application list (MSV kind ticked) and the item search "Com MSV".
    d.filtros += FaixaDeCodigos(
        {kAplicacaoInicial, kAplicacaoFinal, S("Aplicação"), kLargAplicacao,
         Dica("Código da Aplicação", "inicial", "Aplicações"), Dica("Código da Aplicação", "final", "Aplicações"),
         S("O Código da Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"), false,
         lista("Selecione uma Aplicação", SqlAplicacoesEntregasAbertas), lista("Selecione uma Aplicação", SqlAplicacoesExpedidas),
         Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreGridAplicacao(f.ctx(), e, TipoMSV); })});
    d.filtros += FaixaDeCodigos(
        {kCaixaProdutoInicial, kCaixaProdutoFinal, S("Produto "), kLargProduto,
         Dica("código do Produto", "inicial", "Produtos"), Dica("código do Produto", "final", "Produtos"),
         S("Produto inicial deve ser menor ou igual a final."), false,
         lista("Selecione um Produto", SqlProdutosEntregasAbertas), lista("Selecione um Produto", SqlProdutosExpedidos),
         Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); })});
    d.filtros.last().focoAposEnter(S("cmdConsultar"));
    // Ticked: shipments matched by product only; the comparison shown keeps its layout until the next.
    d.grupos = {GrupoConsulta::marcas({}, {}, {{kFirme, S("Aplicação na Expedição difere da Aplicação no MSV"), true}}, {})
                    .semReconsulta().mantidaAoLimpar()};
    // porProduto_ is stored before the rows are built, and the print reads it instead of the check
    // box: ticking the box does not query again, so box and listed rows can differ until the next
    // query.
    d.linhas = [this](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        porProduto_ = v.marcado(kFirme);
        return Linhas(f.ctx(), {porProduto_, v[kEntregaFinal], v[kAplicacaoInicial], v[kAplicacaoFinal],
                                v[kCaixaProdutoInicial], v[kCaixaProdutoFinal]});
    };
    // Group rows over the rows of their shipments: the second heading names the shipments' columns.
    d.colunas = {ColunaConsulta::texto(S("Aplicação"), S("Aplicacao")).visivelQuando([](const ValoresFiltro& v) { return !v.marcado(kFirme); }),
                 ColunaConsulta::texto(S("Produto"), S("Produto")),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao")),
                 ColunaConsulta::numero(S("N° de Entregas"), S("Entregas"), 0),
                 ColunaConsulta::data(S("Entrega"), S("Data")).sobTitulo(S("Saída")),
                 ColunaConsulta::numero(S("Qtd. Encomendada"), S("Quantidade")).sobTitulo(S("Qtd. Expedida")),
                 ColunaConsulta::numero(S("Total Expedido"), S("Total")).sobTitulo(S("Saldo"))};
    d.colunaElastica = S("Descricao");
    // Sorting by a heading would separate the shipments from the group row they follow.
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = S("F2-Copia seleção");
    d.minimoExportacao = 3;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString {
        return S("ENTREGAS DO PLANO MESTRE X NF-e EXPEDIDAS ") +
               (porProduto_ ? S("- APLICAÇÃO NA EXPEDIÇÃO DIFERE DA APLICAÇÃO NO MSV") : QString());
    };
    d.relatorio.linhaFiltro = [](const FormConsulta& f) -> QString {
        const ValoresFiltro v = f.valores();
        return Posiciona({{1, S("ENTREGA ATÉ: ") + DataBarras(v[kEntregaFinal])},
                          {33, S("APLICAÇÃO DE: ") + v[kAplicacaoInicial] + S(" ATÉ ") + v[kAplicacaoFinal] + S(" ")},
                          {91, S("PRODUTO DE: ") + v[kCaixaProdutoInicial] + S(" ATÉ ") + v[kCaixaProdutoFinal]}});
    };
    // The starts make each pair of headings end together: QTD. ENCOMENDADA has 16 characters from
    // 123 and QTD. EXPEDIDA 13 from 126, both ending at 138; TOTAL EXPEDIDO and SALDO both end at
    // 155.
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        return QStringList{Posiciona({{1, porProduto_ ? S("PRODUTO") : S("APLICAÇÃO")}, {17, porProduto_ ? QString() : S("PRODUTO")},
                                      {100, S("ENTREGAS")}, {110, S("DATA")}, {123, S("QTD. ENCOMENDADA")}, {142, S("TOTAL EXPEDIDO")}}),
                           Posiciona({{110, S("DATA EXP.")}, {126, S("QTD. EXPEDIDA")}, {151, S("SALDO")}})};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    // A group after a blank line, then its shipments.
    d.relatorio.linhas = [this](const FormConsulta& f, int linha) {
        const QString l = f.linhaImpressa(linha, CamposImpressos(porProduto_));
        return f.registro(linha).numero(S("Entregas")) > 0 ? QStringList{QString(), l} : QStringList{l};
    };
    d.acoes = {AcaoConsulta::escrita(kBotaoAtualiza, S("&Atualizar"), S("Atualiza as entregas pelas NF-e expedidas"), Atualiza)
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .perguntando(S("Deseja prosseguir com a atualização das entregas ? \n\r "))
                   .recusandoSemLinhas(S("Não há entregas a encerrar."))
                   .informando(Contagens)};
    declara(std::move(d));
    // The pointers are taken only now: the boxes are looked up by the names declared in d, which
    // has just been moved into the base and must not be read any more.
    txtEntregaFinal = caixa(kEntregaFinal);
    txtAplicacaoInicial = caixa(kAplicacaoInicial);
    txtAplicacaoFinal = caixa(kAplicacaoFinal);
    txtProdutoInicial = caixa(kCaixaProdutoInicial);
    txtProdutoFinal = caixa(kCaixaProdutoFinal);
    chkFirme = qobject_cast<QCheckBox*>(marca(kFirme));
    cmdAtualiza = acao(kBotaoAtualiza);
}

} // namespace qor
