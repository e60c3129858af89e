#include "slp/pedidos/frmConSLPPSt.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "slp/pedidos/SelecaoParcelas.h"
#include "slp/pedidos/frmSelecaoParcelas.h"

#include <QColor>

#include <memory>

namespace qor {

using namespace slp_filtros;

namespace {

const QString kPendentes = N("chkTipoRec0"), kEncerrados = N("chkTipoRec1");
const QColor kVermelho(255, 0, 0);

slp::FiltroPedidos Filtro(const ValoresFiltro& v)
{
    auto t = [&v](const char* n) { return v[N(n)]; };
    return {t("txtInicial"),       t("txtFinal"),          t("txtTipoEmpresaInicial"), t("txtTipoEmpresaFinal"),
            t("txtCódigoEmpresaInicial"), t("txtCódigoEmpresaFinal"), t("txtPedidoInicial"), t("txtPedidoFinal"),
            t("txtDestinoInicial"), t("txtDestinoFinal"),  v.marcado(kPendentes),       v.marcado(kEncerrados)};
}

QString Quantidade(double x) { return NumeroTela(x == 0 ? 0.0 : x, 3); }

// A grid row of a result row: its cells by column name (texts without their trailing blanks),
// the alignments where a kind of row differs from its column (the customer type centred, the
// line's unit and the planned date on the left, status and priority centred) and its kind in
// the record ("TIPO"), which the report reads.
LinhaCalculada Linha(const slp::LinhaPedidoVenda& l)
{
    // The names, made once for the many rows of a long list.
    static const QString tipo = N("TIPO"), pedido = N("PEDIDO"), emissao = N("EMISSAO"), ln = N("LN"), codigo = N("CODIGO"),
                         item = N("ITEM"), rv = N("RV"), entrega = N("ENTREGA"), prevista = N("PREVISTA"), um = N("UM"),
                         qtdPedida = N("QTD_PEDIDA"), qtdSaldo = N("QTD_SALDO"), qtdDisponivel = N("QTD_DISPONIVEL"),
                         descricao = N("DESCRICAO"), kP = N("P"), kL = N("L"), kE = N("E");
    using T = slp::LinhaPedidoVenda::Tipo;
    LinhaCalculada r;
    auto cel = [&r](const QString& coluna, const QString& texto) { r.celulas.insert(coluna, SemBrancosFim(texto)); };
    switch (l.tipo) {
    case T::Pedido:
        r.negrito = true;
        r.registro.define(tipo, kP);
        cel(pedido, l.pedido);
        cel(emissao, DataBarras(l.emissao));
        cel(ln, l.tipoCliente);
        r.alinhamentos.insert(ln, AlinCentro);
        cel(codigo, l.cliente);
        cel(item, l.nomeCliente);
        cel(rv, l.destino);
        cel(entrega, l.descricaoDestino);
        break;
    case T::Linha:
        r.negrito = true;
        r.registro.define(tipo, kL);
        cel(ln, l.linha);
        cel(item, l.item);
        cel(rv, l.revisao);
        cel(um, l.unidade);
        r.alinhamentos.insert(um, AlinEsquerda);
        cel(qtdPedida, Quantidade(l.pedida));
        cel(qtdSaldo, Quantidade(l.saldo));
        cel(qtdDisponivel, Quantidade(l.disponivel));
        cel(descricao, l.descricao);
        if (l.disponivel < 0)
            r.coresTexto.insert(qtdDisponivel, kVermelho);
        break;
    case T::Parcela:
        r.registro.define(tipo, kE);
        cel(item, l.status);
        cel(rv, l.prioridade);
        cel(entrega, DataBarras(l.dataContratual));
        cel(prevista, DataBarras(l.dataPrevista));
        r.alinhamentos.insert(item, AlinCentro);
        r.alinhamentos.insert(rv, AlinCentro);
        r.alinhamentos.insert(prevista, AlinEsquerda);
        cel(qtdPedida, Quantidade(l.pedida));
        cel(qtdSaldo, Quantidade(l.saldo));
        if (l.atrasada)
            r.coresTexto.insert(prevista, kVermelho);
        break;
    case T::Separador:
        break;
    }
    return r;
}

// A printed line of a grid row, by its kind: the cells as the grid holds them.
QString LinhaImpressa(const FormConsulta& f, int linha)
{
    const QString tipo = f.grdconsulta()->registro(linha).texto(N("TIPO"));
    auto cel = [&](const char* coluna) { return f.celula(linha, N(coluna)); };
    auto numero = [&](const char* coluna) { return cel(coluna).rightJustified(15, QLatin1Char(' ')).right(15); };
    QString l;
    if (tipo == QLatin1String("P")) {
        Coloca(l, 1, cel("PEDIDO"));
        Coloca(l, 12, cel("EMISSAO"));
        Coloca(l, 23, cel("LN") + QLatin1Char('-') + cel("CODIGO") + QLatin1Char(' ') + cel("ITEM"));
        Coloca(l, 54, cel("RV") + QLatin1Char('-') + cel("ENTREGA"));
    } else if (tipo == QLatin1String("L")) {
        Coloca(l, 23, cel("LN"));
        Coloca(l, 26, cel("ITEM"));
        Coloca(l, 43, cel("RV"));
        Coloca(l, 46, cel("DESCRICAO"));
        Coloca(l, 102, cel("UM"));
        Coloca(l, 109, numero("QTD_PEDIDA"));
        Coloca(l, 125, numero("QTD_SALDO"));
        Coloca(l, 141, numero("QTD_DISPONIVEL"));
    } else if (tipo == QLatin1String("E")) {
        Coloca(l, 46, cel("ITEM"));
        Coloca(l, 53, cel("RV"));
        Coloca(l, 55, cel("ENTREGA"));
        Coloca(l, 66, cel("PREVISTA"));
        Coloca(l, 109, numero("QTD_PEDIDA"));
        Coloca(l, 125, numero("QTD_SALDO"));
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
    d.filtros = FaixaDeDatas(N("txtInicial"), N("txtFinal"), N("Emissão"),
                             N("Informe a data de emissão inicial. F2 - Consulta Calendário."),
                             N("Informe a data de emissão final. F2 - Consulta Calendário."),
                             {N("Data inválida, formato incorreto"), kMsgDataFinalMenor});
    // Enter from the dates goes on to the codes: the type boxes are reached by hand only.
    d.filtros.last().focoAposEnter(N("txtCódigoEmpresaInicial"));
    d.filtros += Par(Caixa("txtTipoEmpresaInicial", "Tipo", 1, "Informe o tipo de Empresa Inicial", "C", Parceiros()),
                     Caixa("txtTipoEmpresaFinal", "", 1, "Informe o tipo de Empresa Final", "T", Parceiros()),
                     "Tipo de Empresa inicial deve ser menor ou igual ao final.", false);
    d.filtros += Par(Caixa("txtCódigoEmpresaInicial", "Empresa", 5, "Informe o código inicial da Empresa. F2 - Consulta Empresas",
                           "00000", Parceiros()),
                     Caixa("txtCódigoEmpresaFinal", "", 5, "Informe o código final da Empresa. F2 - Consulta Empresas", "99999",
                           Parceiros()),
                     "Empresa inicial deve ser menor ou igual ao final.", false, N("txtTipoEmpresaInicial"),
                     N("txtTipoEmpresaFinal"));
    d.filtros += Par(Caixa("txtPedidoInicial", "Pedido de Venda", 10,
                           "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas", "", pedidos),
                     Caixa("txtPedidoFinal", "", 10, "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas",
                           "9999999999", pedidos),
                     "Pedido inicial deve ser menor ou igual a final.", false);
    d.filtros += Par(Caixa("txtDestinoInicial", "Destino", 5, "Informe o código inicial do Destino. F2 - Consulta Destinos em Pedidos",
                           "", destinos),
                     Caixa("txtDestinoFinal", "", 5, "Informe o código final do Destino. F2 - Consulta Destinos em Pedidos", "ZZ",
                           destinos),
                     "Código de destino do pedido inicial deve ser menor ou igual a final.", false);
    d.grupos = {GrupoConsulta::marcas(N("fraPedidos"), N("Pedidos"),
                                      {{kPendentes, N("Pendentes"), true}, {kEncerrados, N("Encerrados"), true}},
                                      N("Informe o(s) status das entregas a consultar"))
                    .aoMenosUma(N("Pelo menos uma opção deverá ser escolhida"))
                    .ocupando(3)};
    d.validaFiltros = [](FormConsulta& f) {
        Normaliza(f, {"txtTipoEmpresaInicial", "txtTipoEmpresaFinal"}, slp::NormalizaTipo);
        Normaliza(f, {"txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal"}, [](const QString& t) { return slp::NormalizaZeros(t, 5); });
        Normaliza(f, {"txtPedidoInicial", "txtPedidoFinal"}, [](const QString& t) { return slp::NormalizaZeros(t, 10); });
        Normaliza(f, {"txtDestinoInicial", "txtDestinoFinal"}, slp::NormalizaDestino);
        return f.validaDeclarados();
    };
    // The first screenful shows while the rest is read, whole lines at a time.
    d.linhasEmPassos = [](FormConsulta& f) {
        return PartesDoLeitor(std::make_shared<slp::LeituraPedidos>(f.ctx(), Filtro(f.valores()), DataServidor(f.ctx()).date()),
                              Linha);
    };
    d.colunas = {
        Coluna("PEDIDO", "Pedido", "", "", AlinEsquerda),
        Coluna("EMISSAO", "Emissão", "", "", AlinCentro),
        Coluna("LN", "", "Ln", "", AlinEsquerda),
        Coluna("CODIGO", "Código", "", "", AlinEsquerda),
        // The instalments' heading row centres the status and the contractual date.
        Coluna("ITEM", "Cliente", "Item", "Status", AlinEsquerda).tituloAlinhado(AlinCentro, 2),
        Coluna("RV", "", "Rv", "Prioridade", AlinEsquerda),
        Coluna("ENTREGA", "Destino", "", "Entrega", AlinEsquerda).tituloAlinhado(AlinCentro, 2),
        Coluna("PREVISTA", "", "", "Prevista", AlinCentro),
        Coluna("UM", "", "U/M", "", AlinCentro),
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
    d.relatorio.reserva = 6; // a new page once the lines used and five more reach the page
    d.relatorio.primeiraLinha = 3;
    d.relatorio.linha = LinhaImpressa;
    declara(std::move(d));
}

slp::FiltroPedidos frmConSLPPSt::filtro() const { return Filtro(valores()); }

} // namespace qor
