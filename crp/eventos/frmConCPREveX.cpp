#include "crp/eventos/frmConCPREveX.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/MostraErro.h"
#include "crp/eventos/ConsultaEventos.h"
#include "platform/Erro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace crp;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// A header box: with a label it starts a row, without one it sits beside the previous box.
FiltroConsulta Caixa(const char* nome, const char* rotulo, int largura)
{
    return FiltroConsulta::texto(N(nome), N(rotulo), largura, QString()).somenteLeitura();
}

// The text a header box or frame shows.
QString Mostrado(const FormConsulta& f, const char* nome)
{
    if (const QLineEdit* e = f.caixa(N(nome)))
        return e->text();
    const QLabel* l = f.moldura(N(nome));
    return l ? l->text() : QString();
}

// A column of the structure, never sorted.
ColunaConsulta Coluna(ColunaConsulta k)
{
    k.ordenavel = false;
    return k;
}

// Print positions of a structure row (1-based): level, event, item, revision, procedence,
// description (52), start, end, unit, and the two quantities right-aligned in 15.
QString LinhaImpressa(const FormConsulta& f, int linha)
{
    if (f.registro(linha).vazio())
        return QString();
    QString t;
    const auto c = [&f, linha](const char* nome) { return f.celula(linha, N(nome)); };
    Coloca(t, 1, c("Nivel"));
    Coloca(t, 12, c("Evento"));
    Coloca(t, 23, c("CodigoItem"));
    Coloca(t, 40, c("RevItem"));
    Coloca(t, 43, c("ProcItem"));
    Coloca(t, 45, c("Descricao").leftJustified(52, QLatin1Char(' '), true));
    Coloca(t, 98, c("Inicio"));
    Coloca(t, 109, c("Termino"));
    Coloca(t, 120, c("UM"));
    ColocaNumero(t, 125, 15, c("QtdAlocar"));
    ColocaNumero(t, 141, 15, c("QtdNecessidade"));
    return t;
}

} // namespace

frmConCPREveX::frmConCPREveX(Contexto& c, const QString& nome, QWidget* pai)
    : FormConsulta(c, nome, N("Explosão da Estrutura pelo Evento"), pai)
{
    resize(960, 600);
    using K = ColunaConsulta;
    DefinicaoConsulta d;
    // The event's header, read only: a row's label names its boxes in order.
    d.filtros = {Caixa("txtEvento", "Evento / Procedência", 10).comMoldura(N("lblTipoEvento"), 9),
                 Caixa("txtProcedenciaEve", "", 1).comMoldura(N("lblDescProcedenciaEve"), 12),
                 Caixa("txtCodigoItem", "Item / Procedência / U.M.", 16),
                 Caixa("txtRvItem", "", 2).comMoldura(N("lblDescriçãoItem"), 20),
                 Caixa("lblDescProcedenciaI", "", 2),
                 Caixa("lblDescUnidMedidaI", "", 4),
                 Caixa("txtInicio", "Início / Término / Limite", 10),
                 Caixa("txtTermino", "", 10),
                 Caixa("txtLimite", "", 10),
                 Caixa("txtQtdBruta", "Qtd. Bruta / Alocada", 12),
                 Caixa("txtQtdAlocada", "", 12),
                 Caixa("txtQtdNec", "Qtd. Necessária / Estrutura", 12),
                 Caixa("txtQtdEst", "", 12)};
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.linhas = [this](FormConsulta&) { return linhas(); };
    d.colunas = {Coluna(K::texto(N("Nível"), N("Nivel"))),
                 Coluna(K::texto(N("Evento"), N("Evento"))),
                 Coluna(K::texto(N("Código Item"), N("CodigoItem"))),
                 Coluna(K::texto(N("Rv"), N("RevItem"))),
                 Coluna(K::texto(N("P"), N("ProcItem"))),
                 Coluna(K::texto(N("Início"), N("Inicio"), AlinCentro)),
                 Coluna(K::texto(N("Término"), N("Termino"), AlinCentro)),
                 Coluna(K::numero(N("Qtd. Alocar"), N("QtdAlocar"), 3)),
                 Coluna(K::numero(N("Qtd. Necessária"), N("QtdNecessidade"), 3)),
                 Coluna(K::texto(N("U/M"), N("UM"))),
                 Coluna(K::texto(N("Descrição"), N("Descricao")))};
    d.colunaElastica = N("Descricao");
    d.semMovimento = false;
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados. Selecione o item a consultar. F2-Copia seleção");
    d.detalhe.executa = [this](FormConsulta&, const Registro& r, const QString&) -> Conferencia {
        if (r.contem(N("IndiceEstrutura")))
            alterna(static_cast<int>(r.numero(N("IndiceEstrutura"))));
        return {};
    };
    d.relatorio.captionMenu = N("2.3.3-. Eventos do MRP");
    d.relatorio.captionMenuDe = [this](const FormConsulta&) -> QString {
        return chaveTela_.isEmpty() ? QString() : LegendaDaEntrada(const_cast<frmConCPREveX*>(this), chaveTela_);
    };
    d.relatorio.tituloDe = [](const FormConsulta& f) -> QString {
        return N("EXPLOSÃO DA ESTRUTURA POR EVENTOS - EVENTO: ") + Mostrado(f, "txtEvento") + N(" - ") +
               Mostrado(f, "lblTipoEvento") + N(" PROCEDÊNCIA: ") + Mostrado(f, "txtProcedenciaEve") + N("-") +
               Mostrado(f, "lblDescProcedenciaEve");
    };
    d.relatorio.linhasFiltro = [](const FormConsulta& f) {
        const auto t = [&f](const char* nome) { return Mostrado(f, nome); };
        const auto q = [&f](const char* nome) { return Mostrado(f, nome).right(15); };
        return QStringList{N("CÓDIGO DO ITEM: ") + t("txtCodigoItem") + N(" ") + t("txtRvItem") + N(" ") + t("lblDescProcedenciaI") +
                               N(" ") + t("lblDescriçãoItem") + N("  INÍCIO: ") + t("txtInicio") + N("  TÉRMINO: ") +
                               t("txtTermino") + N("  LIMITE: ") + t("txtLimite"),
                           N("                U/M: ") + t("lblDescUnidMedidaI") + N("  QTD. BRUTA: ") + q("txtQtdBruta") +
                               N("  QTD. ALOCAR: ") + q("txtQtdAlocada") + N("  QTD. NECESSÁRIA: ") + q("txtQtdNec") +
                               N("  QTD. ESTRUTURA: ") + q("txtQtdEst") + N(" ")};
    };
    d.relatorio.titulos = N("NÍVEL      EVENTO     CÓDIGO DO ITEM   RV P                                                       "
                            "INÍCIO    TÉRMINO    U/M      QTD. ALOCAR QTD. NECESSÁRIA");
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.reserva = 1;
    d.relatorio.linha = LinhaImpressa;
    declara(std::move(d));
    cmdConsultar()->hide();
    cmdLimpar()->hide();
    cmdGeraArq()->hide();
    cmdFim()->setText(N("&Fim"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));
    for (const char* q : {"txtQtdBruta", "txtQtdAlocada", "txtQtdNec", "txtQtdEst"}) {
        caixa(N(q))->setAlignment(Qt::AlignRight);
        caixa(N(q))->setText(N("0.000"));
    }
}

void frmConCPREveX::recebeItem(const ItemSelecao& item, const QString& chaveTela) { defineEvento(item.evento, chaveTela); }

void frmConCPREveX::defineEvento(const QString& evento, const QString& chaveTela)
{
    evento_ = evento.trimmed();
    chaveTela_ = chaveTela;
    caixa(N("txtEvento"))->setText(evento_);
    carregar_ = true;
}

void frmConCPREveX::aoAtivar()
{
    FormConsulta::aoAtivar();
    if (carregar_)
        CarregaExplosao();
}

void frmConCPREveX::CarregaExplosao()
{
    carregar_ = true;
    recarrega();
    // The header and the rows shown print, the empty structure too.
    cmdImprimir()->setEnabled(true);
}

void frmConCPREveX::alterna(int linha)
{
    try {
        if (!estrutura_.alterna(ctx(), linha))
            return;
    } catch (const plat::Erro& e) {
        // The structure stays as it was, shown and usable.
        MostraErro(ctx(), e);
        return;
    }
    recarrega();
    // The double-clicked row stays the current one.
    for (int l = 1; l < grdconsulta()->linhas(); ++l)
        if (registro(l).contem(N("IndiceEstrutura")) && static_cast<int>(registro(l).numero(N("IndiceEstrutura"))) == linha)
            grdconsulta()->setCelulaAtual(l, 0);
}

void frmConCPREveX::preencheCabecalho()
{
    const std::optional<EventoLido>& e = estrutura_.evento();
    const auto t = [&e](auto f) { return e ? f(*e) : QString(); };
    const auto q = [&t](double EventoLido::*campo) {
        return t([campo](const EventoLido& x) { return NumeroTela(x.*campo, 3); });
    };
    caixa(N("txtEvento"))->setText(t([](const EventoLido& x) { return x.evento; }));
    moldura(N("lblTipoEvento"))->setText(t([](const EventoLido& x) { return x.firme() ? N("Firme") : N("Planejado"); }));
    caixa(N("txtProcedenciaEve"))->setText(t([](const EventoLido& x) { return x.procedencia; }));
    moldura(N("lblDescProcedenciaEve"))->setText(t([](const EventoLido& x) { return x.descProcedencia; }));
    caixa(N("txtCodigoItem"))->setText(t([](const EventoLido& x) { return x.item; }));
    caixa(N("txtRvItem"))->setText(t([](const EventoLido& x) { return x.revisao; }));
    moldura(N("lblDescriçãoItem"))->setText(t([](const EventoLido& x) { return x.descricao; }));
    caixa(N("lblDescProcedenciaI"))->setText(t([](const EventoLido& x) { return x.procedenciaItem; }));
    caixa(N("lblDescUnidMedidaI"))->setText(t([](const EventoLido& x) { return x.um; }));
    caixa(N("txtInicio"))->setText(t([](const EventoLido& x) { return DataEvento(x.inicio); }));
    caixa(N("txtTermino"))->setText(t([](const EventoLido& x) { return DataEvento(x.termino); }));
    caixa(N("txtLimite"))->setText(t([](const EventoLido& x) { return DataEvento(x.limite); }));
    caixa(N("txtQtdBruta"))->setText(q(&EventoLido::bruta));
    caixa(N("txtQtdAlocada"))->setText(q(&EventoLido::alocar));
    caixa(N("txtQtdNec"))->setText(q(&EventoLido::necessidade));
    caixa(N("txtQtdEst"))->setText(q(&EventoLido::estrutura));
}

QVector<LinhaCalculada> frmConCPREveX::linhas()
{
    if (std::exchange(carregar_, false)) {
        estrutura_.carrega(ctx(), evento_);
        preencheCabecalho();
    }
    QVector<LinhaCalculada> r;
    const QVector<LinhaEstrutura>& ls = estrutura_.linhas();
    for (int i = 0; i < ls.size(); ++i) {
        const LinhaEstrutura& l = ls.at(i);
        if (l.tipo != TipoLinhaEstrutura::Evento)
            continue;
        const EventoLido& e = l.no->evento;
        LinhaCalculada x(Registro{{N("IndiceEstrutura"), i},
                                  {N("Nivel"), TextoNivel(l.nivel)},
                                  {N("Evento"), e.evento},
                                  {N("CodigoItem"), e.item},
                                  {N("RevItem"), e.revisao},
                                  {N("ProcItem"), e.procedenciaItem},
                                  {N("QtdAlocar"), e.alocar},
                                  {N("QtdNecessidade"), e.necessidade},
                                  {N("UM"), e.um},
                                  {N("Descricao"), e.descricao}});
        x.celulas.insert(N("Inicio"), DataEvento(e.inicio));
        x.celulas.insert(N("Termino"), DataEvento(e.termino));
        r.append(std::move(x));
    }
    return r;
}

} // namespace qor
