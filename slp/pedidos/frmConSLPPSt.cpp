#include "slp/pedidos/frmConSLPPSt.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "slp/pedidos/SelecaoParcelas.h"
#include "slp/pedidos/frmSelecaoParcelas.h"

#include <QColor>

#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace slp_filtros;

namespace {

const QString kCodigoEmpresaFinal = u"txtCódigoEmpresaFinal"_s;
const QString kCodigoEmpresaInicial = u"txtCódigoEmpresaInicial"_s;
const QString kDestinoFinal = u"txtDestinoFinal"_s;
const QString kDestinoInicial = u"txtDestinoInicial"_s;
const QString kFinal = u"txtFinal"_s;
const QString kInicial = u"txtInicial"_s;
const QString kPedidoFinal = u"txtPedidoFinal"_s;
const QString kPedidoInicial = u"txtPedidoInicial"_s;
const QString kTipoEmpresaFinal = u"txtTipoEmpresaFinal"_s;
const QString kTipoEmpresaInicial = u"txtTipoEmpresaInicial"_s;

const QString kPendentes = N("chkTipoRec0"), kEncerrados = N("chkTipoRec1");
const QColor kVermelho(255, 0, 0);

slp::FiltroPedidos Filtro(const ValoresFiltro& v)
{
    auto t = [&v](const QString& n) { return v[n]; };
    return {t(kInicial),       t(kFinal),          t(kTipoEmpresaInicial), t(kTipoEmpresaFinal),
            t(kCodigoEmpresaInicial), t(kCodigoEmpresaFinal), t(kPedidoInicial), t(kPedidoFinal),
            t(kDestinoInicial), t(kDestinoFinal),  v.marcado(kPendentes),       v.marcado(kEncerrados)};
}

using L = slp::LinhaPedidoVenda;

// The grid rows of the result rows, handed in their order. Under each order its lines and
// instalments repeat most texts from one row of a kind to the next (a priority, a status, an
// item's unit, a quantity, a date), so each cell of a kind keeps the text its last row showed
// and makes it again only when its field changed (texts without their trailing blanks,
// quantities with three decimals, dates "DD/MM/YYYY"). A row gives its cells in the order its
// kind gave them first, so each finds its place on the kind's table of names without a
// look-up, and its texts are its own for the grid to take. What a kind always shows the same
// is made once and shared by its rows: its kind in the record ("TIPO", which the report
// reads), bold, the alignments where it differs from its columns (the customer type centred,
// the line's unit and the planned date on the left, status and priority centred) and its red
// text (the available quantity when negative, the planned date when late).
class LinhasDaGrade {
public:
    LinhasDaGrade();
    LinhaCalculada operator()(const L& l);

private:
    // A cell of one kind of row: its column, the field it shows (a text, a date "YYYYMMDD" or
    // a quantity), and the field's value and the text the kind's last row showed (none yet:
    // unset).
    struct Celula {
        QString coluna;
        QString L::*texto = nullptr;
        bool data = false;
        double L::*quantidade = nullptr;
        std::optional<QString> ultimoTexto;
        std::optional<double> ultimaQuantidade;
        QString mostrado;
    };

    // A kind of row: what its rows share and its cells.
    struct Tipo {
        Registro registro;
        bool negrito = false;
        decltype(LinhaCalculada::alinhamentos) alinhamentos;
        decltype(LinhaCalculada::coresTexto) vermelho;
        std::vector<Celula> campos;
    };

    // The cell's text for this row, made again when its field changed.
    const QString& texto(Celula& k, const L& l);
    // A quantity's text, made once for the quantities seen lately (a list repeats a few
    // ordered quantities, and a line's open quantity is its ordered one until something is
    // delivered): each value keeps its text in a slot picked by its bits.
    QString quantidade(double x);
    // A date's text, the last one taken again (a planned date is mostly the contractual one).
    QString data(const QString& aaaammdd);

    Tipo pedido_, linha_, parcela_;
    struct Quantidade {
        double valor = 0;
        QString texto; // null: none yet
    };
    std::array<Quantidade, 64> quantidades_;
    QString ultimaData_, textoData_;
};

LinhasDaGrade::LinhasDaGrade()
{
    const auto texto = [](const char* coluna, QString L::*campo, bool data = false) {
        Celula k;
        k.coluna = N(coluna);
        k.texto = campo;
        k.data = data;
        return k;
    };
    const auto data = [&texto](const char* coluna, QString L::*campo) { return texto(coluna, campo, true); };
    const auto quantidade = [](const char* coluna, double L::*campo) {
        Celula k;
        k.coluna = N(coluna);
        k.quantidade = campo;
        return k;
    };
    const QString tipo = N("TIPO");
    pedido_.registro.define(tipo, N("P"));
    pedido_.negrito = true;
    pedido_.alinhamentos.insert(N("LINHA_TIPO"), AlinCentro);
    pedido_.campos = {texto("NUM_PEDIDO", &L::pedido),        data("DATA_EMISSAO", &L::emissao),
                      texto("LINHA_TIPO", &L::tipoCliente),   texto("COD_CLIENTE", &L::cliente),
                      texto("ITEM_STATUS", &L::nomeCliente),  texto("RV_PRIORIDADE", &L::destino),
                      texto("DATA_ENTREGA", &L::descricaoDestino)};
    linha_.registro.define(tipo, N("L"));
    linha_.negrito = true;
    linha_.alinhamentos.insert(N("UNID_MEDIDA"), AlinEsquerda);
    linha_.vermelho.insert(N("QTD_DISPONIVEL"), kVermelho);
    linha_.campos = {texto("LINHA_TIPO", &L::linha),          texto("ITEM_STATUS", &L::item),
                     texto("RV_PRIORIDADE", &L::revisao),     texto("UNID_MEDIDA", &L::unidade),
                     quantidade("QTD_PEDIDA", &L::pedida),    quantidade("QTD_SALDO", &L::saldo),
                     quantidade("QTD_DISPONIVEL", &L::disponivel), texto("DESCRICAO", &L::descricao)};
    parcela_.registro.define(tipo, N("E"));
    parcela_.alinhamentos.insert(N("ITEM_STATUS"), AlinCentro);
    parcela_.alinhamentos.insert(N("RV_PRIORIDADE"), AlinCentro);
    parcela_.alinhamentos.insert(N("PREVISTA"), AlinEsquerda);
    parcela_.vermelho.insert(N("PREVISTA"), kVermelho);
    parcela_.campos = {texto("ITEM_STATUS", &L::status),       texto("RV_PRIORIDADE", &L::prioridade),
                       data("DATA_ENTREGA", &L::dataContratual), data("PREVISTA", &L::dataPrevista),
                       quantidade("QTD_PEDIDA", &L::pedida),     quantidade("QTD_SALDO", &L::saldo)};
}

const QString& LinhasDaGrade::texto(Celula& k, const L& l)
{
    if (k.quantidade) {
        const double v = l.*k.quantidade;
        if (k.ultimaQuantidade != v) {
            k.ultimaQuantidade = v;
            k.mostrado = quantidade(v);
        }
    } else {
        const QString& v = l.*k.texto;
        if (k.ultimoTexto != v) {
            k.ultimoTexto = v;
            k.mostrado = k.data ? data(v) : SemBrancosFim(v);
        }
    }
    return k.mostrado;
}

QString LinhasDaGrade::quantidade(double x)
{
    Quantidade& q = quantidades_[(std::bit_cast<quint64>(x) * 0x9E3779B97F4A7C15ULL) >> 58];
    if (q.texto.isNull() || q.valor != x) {
        q.valor = x;
        q.texto = NumeroTela(x == 0 ? 0.0 : x, 3);
    }
    return q.texto;
}

QString LinhasDaGrade::data(const QString& aaaammdd)
{
    if (textoData_.isNull() || ultimaData_ != aaaammdd) {
        ultimaData_ = aaaammdd;
        textoData_ = DataBarras(aaaammdd);
    }
    return textoData_;
}

LinhaCalculada LinhasDaGrade::operator()(const L& l)
{
    Tipo* t = l.tipo == L::Tipo::Pedido ? &pedido_
              : l.tipo == L::Tipo::Linha ? &linha_
              : l.tipo == L::Tipo::Parcela ? &parcela_
                                           : nullptr;
    if (!t)
        return {}; // the blank row between orders
    LinhaCalculada r(t->registro, t->negrito);
    r.alinhamentos = t->alinhamentos;
    for (Celula& k : t->campos)
        r.celulas.insert(k.coluna, texto(k, l));
    // Each kind leaves the other's flag as it is by default (no order row is red).
    if (l.disponivel < 0 || l.atrasada)
        r.coresTexto = t->vermelho;
    return r;
}

// A printed line of a grid row, by its kind: the cells as the grid holds them.
QString LinhaImpressa(const FormConsulta& f, int linha)
{
    const QString tipo = f.grdconsulta()->registro(linha).texto(N("TIPO"));
    auto cel = [&](const char* coluna) { return f.celula(linha, N(coluna)); };
    QString l;
    if (tipo == QLatin1String("P")) {
        Coloca(l, 1, cel("NUM_PEDIDO"));
        Coloca(l, 12, cel("DATA_EMISSAO"));
        Coloca(l, 23, cel("LINHA_TIPO") + QLatin1Char('-') + cel("COD_CLIENTE") + QLatin1Char(' ') + cel("ITEM_STATUS"));
        Coloca(l, 54, cel("RV_PRIORIDADE") + QLatin1Char('-') + cel("DATA_ENTREGA"));
    } else if (tipo == QLatin1String("L")) {
        // The quantities right-aligned in 15, whole however wide (a wider one pushes the rest of
        // the line to the right).
        l = LinhaDeCampos({{23, 0, cel("LINHA_TIPO")},
                           {26, 0, cel("ITEM_STATUS")},
                           {43, 0, cel("RV_PRIORIDADE")},
                           {46, 0, cel("DESCRICAO")},
                           {102, 0, cel("UNID_MEDIDA")},
                           {109, 15, cel("QTD_PEDIDA")},
                           {125, 15, cel("QTD_SALDO")},
                           {141, 15, cel("QTD_DISPONIVEL")}});
    } else if (tipo == QLatin1String("E")) {
        l = LinhaDeCampos({{46, 0, cel("ITEM_STATUS")},
                           {53, 0, cel("RV_PRIORIDADE")},
                           {55, 0, cel("DATA_ENTREGA")},
                           {66, 0, cel("PREVISTA")},
                           {109, 15, cel("QTD_PEDIDA")},
                           {125, 15, cel("QTD_SALDO")}});
    }
    return l;
}

QStringList TitulosImpressos()
{
    QString t1, t2, t3;
    Coloca(t1, 1, N("PEDIDO     EMISSÃO    CLIENTE                        DESTINO"));
    Coloca(t2, 23, N("LN CÓDIGO DE ITEM   RV DESCRIÇÃO"));
    Coloca(t2, 102, N("U/M"));
    Coloca(t2, 114, N("QTD. PEDIDO"));
    Coloca(t2, 130, N("QTD. SALDO"));
    Coloca(t2, 141, N("QTD. DISPONÍVEL"));
    Coloca(t3, 41, N("STATUS PRIOR. ENTREGA    PREVISTA"));
    Coloca(t3, 114, N("QTD. PEDIDO"));
    Coloca(t3, 130, N("QTD. SALDO"));
    return {t1.leftJustified(155), t2.leftJustified(155), t3.leftJustified(155)};
}

ColunaConsulta Coluna(const char* nome, const char* t0, const char* t1, const char* t2, int alinhamento)
{
    return ColunaConsulta::texto(N(t0), N(nome), alinhamento).sobTitulos(N(t1), N(t2));
}

} // namespace

frmConSLPPSt::frmConSLPPSt(Contexto& c, QWidget* pai) : FormConsulta(c, N("frmConSLPPSt"), N("Pedidos de Venda"), pai)
{
    resize(1000, 680);
    setProperty("qorDatasOpcionais", true);
    const auto pedidos = Fonte::lista(N("Selecione um Nº de Pedido de Vendas"), slp::SqlPedidosDaUnidade);
    const auto destinos = Fonte::lista(N("Selecione um Destino do Pedido"), slp::SqlDestinosDaUnidade);
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kInicial, kFinal, N("Emissão"),
                             N("Informe a data de emissão inicial. F2 - Consulta Calendário."),
                             N("Informe a data de emissão final. F2 - Consulta Calendário."),
                             {N("Data inválida, formato incorreto"), kMsgDataFinalMenor});
    // Enter from the dates goes on to the codes: the type boxes are reached by hand only.
    d.filtros.last().focoAposEnter(kCodigoEmpresaInicial);
    d.filtros += Par(Caixa(kTipoEmpresaInicial, "Tipo", 1, "Informe o tipo de Empresa Inicial", "C", Parceiros()),
                     Caixa(kTipoEmpresaFinal, "", 1, "Informe o tipo de Empresa Final", "T", Parceiros()),
                     "Tipo de Empresa inicial deve ser menor ou igual ao final.", false);
    d.filtros += Par(Caixa(kCodigoEmpresaInicial, "Empresa", 5, "Informe o código inicial da Empresa. F2 - Consulta Empresas",
                           "00000", Parceiros()),
                     Caixa(kCodigoEmpresaFinal, "", 5, "Informe o código final da Empresa. F2 - Consulta Empresas", "99999",
                           Parceiros()),
                     "Empresa inicial deve ser menor ou igual ao final.", false, kTipoEmpresaInicial,
                     kTipoEmpresaFinal);
    d.filtros += Par(Caixa(kPedidoInicial, "Pedido de Venda", 10,
                           "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas", "", pedidos),
                     Caixa(kPedidoFinal, "", 10, "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas",
                           "9999999999", pedidos),
                     "Pedido inicial deve ser menor ou igual a final.", false);
    d.filtros += Par(Caixa(kDestinoInicial, "Destino", 5, "Informe o código inicial do Destino. F2 - Consulta Destinos em Pedidos",
                           "", destinos),
                     Caixa(kDestinoFinal, "", 5, "Informe o código final do Destino. F2 - Consulta Destinos em Pedidos", "ZZ",
                           destinos),
                     "Código de destino do pedido inicial deve ser menor ou igual a final.", false);
    d.grupos = {GrupoConsulta::marcas(N("fraPedidos"), N("Pedidos"),
                                      {{kPendentes, N("Pendentes"), true}, {kEncerrados, N("Encerrados"), true}},
                                      N("Informe o(s) status das entregas a consultar"))
                    .aoMenosUma(N("Pelo menos uma opção deverá ser escolhida"))
                    .ocupando(3)};
    d.validaFiltros = [](FormConsulta& f) {
        Normaliza(f, {kTipoEmpresaInicial, kTipoEmpresaFinal}, slp::NormalizaTipo);
        Normaliza(f, {kCodigoEmpresaInicial, kCodigoEmpresaFinal}, [](const QString& t) { return slp::NormalizaZeros(t, 5); });
        Normaliza(f, {kPedidoInicial, kPedidoFinal}, [](const QString& t) { return slp::NormalizaZeros(t, 10); });
        Normaliza(f, {kDestinoInicial, kDestinoFinal}, slp::NormalizaDestino);
        return f.validaDeclarados();
    };
    // The first screenful shows while the rest is read, whole lines at a time.
    d.linhasEmPassos = [](FormConsulta& f) {
        return PartesDoLeitor(std::make_shared<slp::LeituraPedidos>(f.ctx(), Filtro(f.valores()), DataServidor(f.ctx()).date()),
                              LinhasDaGrade());
    };
    // Columns named by eight characters or more: every row sets its cells by these names, and
    // a shorter name takes many times as long to hash.
    d.colunas = {
        Coluna("NUM_PEDIDO", "Pedido", "", "", AlinEsquerda),
        Coluna("DATA_EMISSAO", "Emissão", "", "", AlinCentro),
        Coluna("LINHA_TIPO", "", "Ln", "", AlinEsquerda),
        Coluna("COD_CLIENTE", "Código", "", "", AlinEsquerda),
        // The instalments' heading row centres the status and the contractual date.
        Coluna("ITEM_STATUS", "Cliente", "Item", "Status", AlinEsquerda).tituloAlinhado(AlinCentro, 2),
        Coluna("RV_PRIORIDADE", "", "Rv", "Prioridade", AlinEsquerda),
        Coluna("DATA_ENTREGA", "Destino", "", "Entrega", AlinEsquerda).tituloAlinhado(AlinCentro, 2),
        Coluna("PREVISTA", "", "", "Prevista", AlinCentro),
        Coluna("UNID_MEDIDA", "", "U/M", "", AlinCentro),
        Coluna("QTD_PEDIDA", "", "Qtd. Pedida", "Qtd. Pedida", AlinDireita),
        Coluna("QTD_SALDO", "", "Qtd. Saldo", "Qtd. Saldo", AlinDireita),
        Coluna("QTD_DISPONIVEL", "", "Qtd.Disponível", "", AlinDireita),
        Coluna("DESCRICAO", "", "Descrição", "", AlinEsquerda),
    };
    d.semMovimento = false;
    d.ordenaPeloCabecalho = false;
    d.minimoExportacao = 4;
    d.colunaElastica = N("DESCRICAO");
    d.elasticaInteira = true; // the item's description whole, the grid scrolling sideways
    d.dicaGrade = N("Consultando Pedidos de Venda conforme parâmetros solicitados. F2-Copia seleção");
    d.relatorio.captionMenu = N("4.3.1-. Pedidos de Venda Pendentes\\Encerrados");
    d.relatorio.tituloDe = [this](const FormConsulta&) { return slp::TituloPedidos(filtro()); };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) { return slp::LinhaFiltroPedidos(filtro()); };
    d.relatorio.titulosDe = [](const FormConsulta&) { return TitulosImpressos(); };
    d.relatorio.contadorCabecalho = 11;
    d.relatorio.dicaImprimindo = N("Imprimindo...");
    d.relatorio.reserva = 6; // a new page once the lines used and five more reach the page
    d.relatorio.primeiraLinha = 3;
    d.relatorio.linha = LinhaImpressa;
    declara(std::move(d));
}

slp::FiltroPedidos frmConSLPPSt::filtro() const { return Filtro(valores()); }

} // namespace qor
