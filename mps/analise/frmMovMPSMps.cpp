#include "mps/analise/frmMovMPSMps.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "mps/analise/frmMovMPSAnt.h"
#include "mps/analise/frmMovMPSMset.h"
#include "mps/msv/ModMSV.h"

#include <QCheckBox>
#include <QLineEdit>

namespace qor {

using namespace analise;

namespace {

const QColor kVermelho(255, 0, 0);
const QString kInicial = QStringLiteral("txtEntregaInicial");
const QString kFinal = QStringLiteral("txtEntregaFinal");
const QString kSubcentro = QStringLiteral("txtSubCentro");

QString C(const char* t) { return QString::fromLatin1(t); }

// Both dates required, in order, and at most 100 days counting both ends.
Conferencia ConferePeriodo(FormConsulta& f)
{
    QLineEdit* fim = f.caixa(kFinal);
    if (Conferencia r = ConfereDataFinal(f.caixa(kInicial), fim, kMsgDataInvalidaFormato, kMsgDataFinalMenor, true))
        return r;
    const ValoresFiltro v = f.valores();
    if (DiasPeriodo(v[kInicial], v[kFinal]) > kMaxDiasPeriodo)
        return Recusa{QStringLiteral("Intervalo de datas deverá ser até 3 meses."), fim};
    return {};
}

// A subcentre with sequenced products delivered in the period (any status); plain boxes.
Conferencia ConfereSubcentro(FormConsulta& f)
{
    QLineEdit* e = f.caixa(kSubcentro);
    if (e->text().trimmed().isEmpty())
        return Recusa{QStringLiteral("Subcentro inválido, verifique e corrija"), e, plat::Icone::Nenhum};
    QString s = e->text();
    TiraApostrofo(s);
    e->setText(Pad(s, kLargSubcentro));
    const ValoresFiltro v = f.valores();
    if (!SubcentroTemEntregas(f.ctx(), v[kInicial], v[kFinal], e->text()))
        return Recusa{QStringLiteral("Não existem produtos seqüencializados no Master Scheduler de Vendas para este "
                                     "Subcentro."),
                      e, plat::Icone::Nenhum};
    return {};
}

// A row per day a delivery takes; the delivery's key and values in its record.
QVector<LinhaCalculada> Linhas(const ResultadoAnalise& resultado)
{
    QVector<LinhaCalculada> r;
    r.reserve(resultado.linhas.size());
    for (const LinhaAnalise& l : resultado.linhas) {
        const EntregaAnalise& e = resultado.entregas[l.entrega];
        LinhaCalculada x;
        x.celulas = {{C("Aplicacao"), e.aplicacao},
                     {C("CodigoItem"), e.item},
                     {C("Descricao"), e.descricao},
                     {C("Quantidade"), l.numero == 1 ? NumeroTela(e.quantidade, 2) : QString()},
                     {C("Horas"), NumeroTela(l.horas, 2)},
                     {C("Sugestao"), DataBarras(l.sugestao)},
                     {C("Data"), DataBarras(e.dataPrevista)}};
        if (!l.atendida)
            x.cores.insert(C("Horas"), kVermelho);
        const std::pair<const char*, QString> valores[] = {
            {"Aplicacao", e.aplicacao}, {"CodigoItem", e.item},       {"Revisao", e.revisao},
            {"Contratual", e.contratual}, {"Prioridade", e.prioridade}, {"Sugestao", l.sugestao},
            {"Prevista", e.dataPrevista}};
        for (const auto& [nome, valor] : valores)
            x.registro.define(C(nome), valor);
        x.registro.define(C("Linha"), l.numero);
        r.append(x);
    }
    // Deliveries found but all covered by stock: "Sem movimento", the result buttons enabled.
    if (r.isEmpty() && !resultado.entregas.isEmpty()) {
        LinhaCalculada x;
        x.celulas.insert(C("Aplicacao"), kMsgSemMovimento);
        r.append(x);
    }
    return r;
}

// Each delivery's first suggested date as its planned date, where the two differ.
QString GravaSugestoes(Contexto& c, QVector<Registro>& linhas)
{
    QVector<ModMSV::NovaDataPrevista> datas;
    for (const Registro& r : linhas)
        if (r.numero(C("Linha")) == 1 && r.texto(C("Sugestao")) != r.texto(C("Prevista")))
            datas.append({{r.texto(C("Aplicacao")), r.texto(C("CodigoItem")), r.texto(C("Revisao")),
                           r.texto(C("Contratual")), r.texto(C("Prioridade"))},
                          r.texto(C("Sugestao"))});
    if (!datas.isEmpty())
        ModMSV::GravaDatasPrevistas(c, datas);
    return {};
}

} // namespace

frmMovMPSMps::frmMovMPSMps(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSMps"), QStringLiteral("Analise MPS"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kInicial, kFinal, QStringLiteral("Entrega"),
                             QStringLiteral("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
                             QStringLiteral("Informe a data de Entrega final. F2 - Consulta Calendário."),
                             {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true});
    d.filtros.last().conferida(ConferePeriodo);
    d.filtros += FiltroConsulta::texto(kSubcentro, QStringLiteral("Subcentro"), kLargSubcentro,
                                       QStringLiteral("Informe o código do Subcentro. F2 - Consulta os Subcentros com "
                                                      "entregas no período informado."))
                     .f2(Fonte::lista(QStringLiteral("Selecione um Subcentro"),
                                      [this](Contexto& c) {
                                          const ValoresFiltro v = valores();
                                          return SqlSubcentrosAnalise(c, v[kInicial], v[kFinal], {}, true);
                                      }))
                     .conferida(ConfereSubcentro)
                     .focoAposEnter(QStringLiteral("cmdConsultar"));
    d.grupos = {GrupoConsulta::marca(C("chkAntecipa"), QStringLiteral("Antecipar as datas das Entregas Previstas"), {}),
                GrupoConsulta::marca(C("chkEstoque"), QStringLiteral("Entregas sem Estoque"), {})};
    d.linhas = [this](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        filtros_ = FiltrosAnalise{v[kInicial], v[kFinal], Pad(v[kSubcentro], kLargSubcentro), v.marcado(C("chkAntecipa")),
                                  v.marcado(C("chkEstoque"))};
        resultado_ = ResultadoAnalise{};
        resultado_ = Analisa(f.ctx(), filtros_);
        return Linhas(resultado_);
    };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), C("Aplicacao")),
        ColunaConsulta::texto(QStringLiteral("Produto"), C("CodigoItem")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), C("Descricao")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), C("Quantidade")),
        ColunaConsulta::numero(QStringLiteral("Horas"), C("Horas")),
        ColunaConsulta::data(QStringLiteral("Data (Sugestão)"), C("Sugestao")),
        ColunaConsulta::data(QStringLiteral("Data Prevista"), C("Data")),
    };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados, selecione a entrega para "
                                 "alteração da data. F2-Copia seleção");
    d.colunasFixas = 3;
    d.colunaInicial = 3;
    d.colunaElastica = C("Descricao");
    d.minimoExportacao = 2;
    d.legenda = {C("xDescritivo"), kVermelho, QStringLiteral("Demanda não atendida")};
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = QStringLiteral("PLANO MESTRE");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) -> QString {
        const auto& m = static_cast<const frmMovMPSMps&>(f);
        QString t = QStringLiteral("ENTREGA DE: ") + DataBarras(m.filtros_.dataIni) + QStringLiteral(" ATÉ ") +
                    DataBarras(m.filtros_.dataFim);
        return t.leftJustified(40, QLatin1Char(' ')) + QStringLiteral("SUBCENTRO : ") + m.filtros_.subcentro;
    };
    d.relatorio.titulos = QStringLiteral("PRODUTO") + QString(84, QLatin1Char(' ')) +
                          QStringLiteral("QUANTIDADE       DEMANDA DT SUGESTÃO   DT PREVISTA DT CONTRATUAL");
    d.relatorio.linha = [](const FormConsulta& f, int l) -> QString {
        const auto cel = [&](const char* nome) { return f.celula(l, C(nome)); };
        return cel("CodigoItem").leftJustified(17, QLatin1Char(' '), true) +
               cel("Descricao").leftJustified(71, QLatin1Char(' '), true) +
               cel("Quantidade").rightJustified(13, QLatin1Char(' ')) + QLatin1Char(' ') +
               cel("Horas").rightJustified(13, QLatin1Char(' ')) + QStringLiteral("  ") +
               cel("Sugestao").leftJustified(14, QLatin1Char(' ')) + cel("Data").leftJustified(14, QLatin1Char(' ')) +
               DataBarras(f.registro(l).texto(C("Contratual")));
    };
    // A row of an item opens the MSV deliveries of that item in the analysed period.
    d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) -> FormBase* {
        if (r.aparado(C("CodigoItem")).isEmpty())
            return nullptr;
        return new frmMovMPSMset(f.ctx(), ItemAnalise{r.texto(C("Aplicacao")), r.texto(C("CodigoItem")),
                                                      r.texto(C("Revisao")), filtros_.dataIni, filtros_.dataFim});
    };
    d.acoes = {
        AcaoConsulta::escrita(C("cmdAjustaData"), QStringLiteral("&Alterar Datas Previstas"),
                              QStringLiteral("Altera a data de previsão pela data de sugestão para os lançamentos no MSV."),
                              GravaSugestoes)
            .sobre(AcaoConsulta::Alcance::Listadas),
        AcaoConsulta::formulario(C("cmdAntecipa"), QStringLiteral("Alterar &Datas por Faixa"),
                                 QStringLiteral("Atualizar datas por faixa."),
                                 [this](FormConsulta& f, const QVector<Registro>&) {
                                     return new frmMovMPSAnt(f.ctx(), {filtros_.dataIni, filtros_.dataFim, filtros_.subcentro});
                                 })
            .checando([](FormConsulta&) { return true; }),
    };
    declara(std::move(d));
    txtEntregaInicial = caixa(kInicial);
    txtEntregaFinal = caixa(kFinal);
    txtSubCentro = caixa(kSubcentro);
    chkAntecipa = qobject_cast<QCheckBox*>(marca(C("chkAntecipa")));
    chkEstoque = qobject_cast<QCheckBox*>(marca(C("chkEstoque")));
    cmdAjustaData = acao(C("cmdAjustaData"));
    cmdAntecipa = acao(C("cmdAntecipa"));
}

} // namespace qor
