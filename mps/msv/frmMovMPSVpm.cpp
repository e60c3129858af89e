/*
 * Declares the query form for master-plan versions and lets the typed version code decide what can
 * be done. verificaVersao is the centre: it looks the code up, keeps the result in versao_, fills
 * the date and time boxes and sets the two buttons. The SQL builder then reads those two boxes to
 * choose between a saved version and the open deliveries, so the check has to come before the
 * query. Saving goes the other way: the fields kept with each listed row are turned by Linhas into
 * version lines for IncluiVersao.
 */
#include "mps/msv/frmMovMPSVpm.h"

#include "common/base/Datas.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "platform/Erro.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ModMSV;

namespace {

// The two button names must match the literals that the header's click methods pass to
// executaAcao.
const QString kBotaoExcluir = u"cmdExcluir"_s;
const QString kBotaoIncluir = u"cmdIncluir"_s;
const QString kCaixaEntregaFinal = u"txtEntregaFinal"_s;
const QString kCaixaEntregaInicial = u"txtEntregaInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;

// Decoding as UTF-8 matters because some control names carry accents: read as Latin-1, the "ó" in
// the version code's name would become two characters.
QString N(const char* t) { return QString::fromUtf8(t); }
const QString kCodigo = N("txtCódigoVersão"), kData = N("txtDataVersão"), kHora = N("txtHoraVersão");
// The order counts: Linhas takes these by index, 0 for the original quantity, 1 for the ordered
// and 2 for the delivered.
const QStringList kQuantidades{N("QtdOriginal"), N("QtdEncomenda"), N("QtdEntregue")};

QString DicaProduto(const char* qual)
{
    // The word passed in replaces %1, so "inicial" gives "Informe o código do Produto inicial."
    // and then the key hints.
    return N("Informe o código do Produto %1. F2 - Consulta Produtos com entregas. F3 - Consulta Produtos").arg(N(qual));
}

// The listed deliveries as the version keeps them.
QList<LinhaVersao> Linhas(const QVector<Registro>& registros)
{
    QList<LinhaVersao> linhas;
    for (const Registro& r : registros) {
        const auto t = [&r](const char* nome) { return r.texto(N(nome)); };
        // Filled by position: nine texts, then three quantities. The texts come from d.campos and
        // the quantities from d.registro in the constructor, so a field dropped there would be
        // missing from the saved version. No rows give an empty list.
        linhas.append({t("Empresa"), t("Unidade"), t("Aplicacao"), t("Produto"), t("Revisao"), t("Descricao"),
                       t("Contratual"), t("Prioridade"), t("Entrega"), r.numero(kQuantidades[0]),
                       r.numero(kQuantidades[1]), r.numero(kQuantidades[2])});
    }
    return linhas;
}

} // namespace

frmMovMPSVpm::frmMovMPSVpm(Contexto& c, QWidget* pai)
    : FormConsulta(c, N("frmMovMPSVpm"), N("Cadastro de versões do Plano Mestre"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeEntregas();
    d.filtros += FaixaDeCodigos({kCaixaProdutoInicial, kCaixaProdutoFinal, N("Produto"), kLargProduto,
                                 DicaProduto("inicial"), DicaProduto("final"),
                                 N("Produto inicial deve ser menor ou igual a final."), false,
                                 Fonte::lista(N("Selecione um Produto"), [](Contexto& c) { return SqlProdutosDasEntregas(c); }),
                                 Fonte::propria([](FormConsulta& f, QLineEdit*) {
                                     AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}});
                                 })});
    // The version code: its check shows what the code is and keeps the focus in the box.
    d.filtros += FiltroConsulta::texto(kCodigo, N("Código da Versão"), 10, N("Informe o código da versão. F2 - Consulta versões."))
                     .f2(Fonte::lista(N("Selecione uma Versão"), [](Contexto& c) { return SqlVersoes(c); }))
                     .conferida([this](FormConsulta&) {
                         // Returns an empty Conferencia whatever the look-up finds, since an
                         // unknown code is not a mistake but a candidate for a new version. The
                         // outcome shows in the buttons and in the date and time boxes instead.
                         verificaVersao();
                         return Conferencia();
                     })
                     .focoAposEnter(kCodigo);
    // The saved date and time of the version: shown, never typed.
    d.filtros += FiltroConsulta::data(kData, N("Data e hora da Versão"), {}).somenteLeitura();
    d.filtros += FiltroConsulta::hora(kHora, {}, {}).somenteLeitura();
    // The delivery filter, then the version check whatever the filter's outcome.
    d.validaFiltros = [this](FormConsulta& f) {
        // The result is held in ok so that a refused box does not skip the version check. The code
        // box is not in this list because verificaVersao, called next, deals with it.
        const bool ok = f.validaCaixas({kCaixaEntregaInicial, kCaixaEntregaFinal, kCaixaProdutoInicial, kCaixaProdutoFinal});
        verificaVersao();
        return ok;
    };
    // A saved version (its date or time shown) lists its rows; otherwise the open deliveries.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        // The flag rests on what verificaVersao last wrote in the date and time boxes, not on the
        // code itself: a code typed but not yet checked would be judged by the previous one's
        // boxes. That is why d.validaFiltros runs the check.
        return SqlEntregasVersao(c, {DataTela(v[kCaixaEntregaInicial]), DataTela(v[kCaixaEntregaFinal]),
                                     v[kCaixaProdutoInicial], v[kCaixaProdutoFinal], v[kCodigo]},
                                 !v[kData].isEmpty() || !v[kHora].isEmpty());
    };
    // The first rows show while the rest are read (the whole open book runs to tens of thousands).
    d.leituraParcial = true;
    // Open quantity, ordered less delivered: 100 ordered and 30 delivered give 70; 100 and 100
    // give 0, which the colour rule below paints red, as it does a negative result. The column has
    // no field of its own, so comNome gives it the name the report looks it up by.
    const auto aberto = [](const LinhaConsulta& l) { return l.numero(N("QtdEncomenda")) - l.numero(N("QtdEntregue")); };
    d.colunas = {
        ColunaConsulta::texto(N("Aplicação"), N("Aplicacao")),
        ColunaConsulta::texto(N("Produto"), N("Produto")),
        ColunaConsulta::texto(N("Descrição"), N("Descricao")),
        ColunaConsulta::data(N("Entrega"), N("Entrega")),
        ColunaConsulta::numero(N("Quantidade"), {})
            .comNome(N("Aberto"))
            .texto([aberto](const LinhaConsulta& l) { return NumeroTela(aberto(l), 2); })
            .regraCor([aberto](const LinhaConsulta& l) { return aberto(l) <= 0 ? QColor(255, 0, 0) : QColor(); }),
    };
    // Each row keeps the delivery as a version saves it.
    d.campos = {N("Empresa"),   N("Unidade"),    N("Aplicacao"),  N("Produto"), N("Revisao"),
                N("Descricao"), N("Contratual"), N("Prioridade"), N("Entrega")};
    // The three quantities have no column of their own in the grid, so they are put in the row's
    // record here as numbers, under the names Linhas reads.
    d.registro = [](const LinhaConsulta& l, Registro& r) {
        for (const QString& q : kQuantidades)
            r.define(q, l.numero(q));
    };
    d.ordemTabulacao = QStringList{kCaixaEntregaInicial, kCaixaEntregaFinal, kCaixaProdutoInicial, kCaixaProdutoFinal, kCodigo, kData,
                                   kHora, N("cmdConsultar"), kBotaoIncluir, kBotaoExcluir, N("cmdLimpar"), N("cmdFim"),
                                   N("cmdImprimir"), N("cmdGeraArq"), N("grdconsulta")};
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.relatorio.captionMenu = tituloMenu();
    // The title combines the code now in the box with versao_ as the last check left it and the
    // server's date, all read when the title is asked for.
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        return LinhaVersaoRelatorio(txtCodigoVersao->text(), versao_, DataServidor(ctx()));
    };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        return LinhaFiltroRelatorio(DigitosData(txtEntregaInicial), DigitosData(txtEntregaFinal), txtProdutoInicial->text(),
                                    txtProdutoFinal->text());
    };
    d.relatorio.titulos = kTitulosRelatorioEntregas;
    // Cells are looked up by column name and taken as the grid holds them, so renaming a column
    // means changing it here too.
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        const auto cel = [&](const char* nome) { return f.celula(l, N(nome)); };
        return LinhaRelatorioEntregas(cel("Aplicacao"), cel("Produto"), cel("Descricao"), cel("Entrega"), cel("Aberto"));
    };
    // The buttons the version check releases; each checks the filter and the code again first.
    d.acoes = {AcaoConsulta::escrita(kBotaoIncluir, N("&Incluir"), N("Incluir uma nova versão do Plano Mestre."),
                                     [this](Contexto& c, QVector<Registro>& linhas) {
                                         // The check declared below runs validaFiltros before it
                                         // reads isEnabled, and that order matters: the version
                                         // check resets the button, so a code that has been saved
                                         // in the meantime no longer lets the action through.
                                         IncluiVersao(c, txtCodigoVersao->text(), Linhas(linhas));
                                         return QString();
                                     })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .habilitada(AcaoConsulta::Quando::Liberada)
                   .checando([this](FormConsulta&) { return validaFiltros() && cmdIncluir->isEnabled(); }),
               AcaoConsulta::escrita(kBotaoExcluir, N("&Excluir"), N("Excluir uma versão do Plano Mestre."),
                                     [this](Contexto& c, QVector<Registro>&) {
                                         // Only the code is passed on: the delivery and product
                                         // filters must be valid for the action to start, but they
                                         // do not limit what is deleted.
                                         ExcluiVersao(c, txtCodigoVersao->text());
                                         return QString();
                                     })
                   .habilitada(AcaoConsulta::Quando::Liberada)
                   .checando([this](FormConsulta&) { return validaFiltros() && cmdExcluir->isEnabled(); })};
    declara(std::move(d));
    // The lambdas above and verificaVersao use these pointers, which the header leaves without a
    // value, so none of them may run before this block. The controls are fetched by name after
    // declara.
    txtEntregaInicial = caixa(kCaixaEntregaInicial);
    txtEntregaFinal = caixa(kCaixaEntregaFinal);
    txtProdutoInicial = caixa(kCaixaProdutoInicial);
    txtProdutoFinal = caixa(kCaixaProdutoFinal);
    txtCodigoVersao = caixa(kCodigo);
    txtDataVersao = caixa(kData);
    txtHoraVersao = caixa(kHora);
    cmdIncluir = acao(kBotaoIncluir);
    cmdExcluir = acao(kBotaoExcluir);
    // The mnemonic is the M because "&Incluir" already takes the I.
    cmdImprimir()->setText(N("I&mprimir"));
}

// Releases "&Incluir" for a new code, "&Excluir" for a saved one, and shows when it was saved.
void frmMovMPSVpm::verificaVersao()
{
    // Starts from a fresh Versao because a blank code skips the look-up, and the lines below must
    // then show nothing of the version found before. A code of spaces alone counts as blank.
    versao_ = Versao{};
    const bool branco = txtCodigoVersao->text().trimmed().isEmpty();
    if (!branco) {
        // The cleaned code goes back into the box, since saving, deleting and the report title all
        // read it from there and must use the same text as the look-up.
        txtCodigoVersao->setText(Limpo(txtCodigoVersao->text(), 10));
        try {
            versao_ = BuscaVersao(ctx(), txtCodigoVersao->text());
        } catch (const plat::Erro& e) {
            if (ErroEncerra(this, e))
                return;
        }
    }
    // Date and time are filled or cleared together, because the SQL builder takes either one being
    // filled as the sign of a saved version.
    DefineDigitosData(txtDataVersao, versao_.existe ? DataTela(versao_.data) : QString());
    // Only the first four digits are shown: "143005" becomes "14:30".
    txtHoraVersao->setText(versao_.existe ? versao_.hora.left(2) + QLatin1Char(':') + versao_.hora.mid(2, 2) : QString());
    // The two conditions exclude each other, so at most one button is released, and a blank code
    // releases neither. The actions' own checks read this state back through isEnabled.
    liberaAcao(kBotaoIncluir, !branco && !versao_.existe);
    liberaAcao(kBotaoExcluir, !branco && versao_.existe);
}

} // namespace qor
