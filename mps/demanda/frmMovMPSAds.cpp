#include "mps/demanda/frmMovMPSAds.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "mps/consultas/OcupacaoSemestre.h"
#include "mps/demanda/DemandaAnalitica.h"
#include "mps/demanda/SimulacaoDemanda.h"
#include "mps/demanda/TelaAnalitica.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace demanda;

namespace {

const QString kBotaoCalcular = u"cmdCalcular"_s;
const QString kCaixaFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kCaixaFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kMesInicial = S("txtEntregaInicial");
const QString kMesFinal = S("txtEntregaFinal");
const QString kNegativo = S("chkOpção0");
const QString kPositivo = S("chkOpção1");
const QColor kVermelho(255, 0, 0);
const semestre::MensagensMes kMensagensMes{S("Período inválido, informe mês e ano"), S("Mês inválido, formato incorreto.")};

// The eight quantities: record name, headings, report position and width.
struct Quantidade {
    const char *campo, *titulo, *segundo;
    int posicao, largura;
};
const Quantidade kQuantidades[] = {{"Demanda", "Demanda", "PMP", 23, 17},         {"Disponivel", "Disponível", "MRP", 41, 17},
                                   {"RC", "Qtd. em", "Requisições", 59, 15},      {"OC", "Qtd. em", "Ordens", 75, 15},
                                   {"Recebimento", "Qtd. em", "Recebimento", 91, 15}, {"Producao", "Produção", "Prevista", 107, 15},
                                   {"Reserva", "Reserva", "em Prod.", 123, 15},   {"Saldo", "Saldo", "Final", 139, 17}};

// A month box: a month of a year, written back "MM/YYYY"; *mmaaaa its digits.
Conferencia ConfereMesSimulacao(QLineEdit* e, QString* mmaaaa)
{
    if (const QString msg = semestre::ConfereMes(DigitosData(e), mmaaaa, kMensagensMes); !msg.isEmpty())
        return Recusa{msg, e};
    e->setText(QString(*mmaaaa).insert(2, QLatin1Char('/')));
    return {};
}

// F2 in a month box: the months of the table, latest first; the chosen one goes into the box
// as month and year and its Enter check runs.
void AbreMeses(FormConsulta& f, QLineEdit* e)
{
    QLineEdit escolha;
    frmGridAll lista(f.ctx(), S("Selecione um Período a Consultar"), SqlMesesSimulacao(f.ctx()), &escolha, &f);
    lista.exec();
    if (!escolha.text().trimmed().isEmpty())
        RetornoPorEnter(e, MesDaLista(escolha.text().trimmed()).insert(2, QLatin1Char('/')));
}

QString AnoMes(const QString& mmaaaa) { return mmaaaa.mid(2, 4) + mmaaaa.left(2); }

// A row of the table as the grid shows it: month "MM/YYYY" and family as cells, the record
// sorted by month, item and family, the final balance red below zero. The names are made once
// and given in the same order in every row (the frame then finds each at its place).
LinhaCalculada LinhaSimulacaoListada(const LinhaListaSimulacao& s)
{
    static const QString item = S("Item"), mesAno = S("Mes"), proc = S("Proc"), um = S("UM"), descricao = S("Descricao"),
                         familia = S("Familia"), barra = S("/"), brancos(std::max(kLargProduto, kLargFamiliaMateriais), QLatin1Char(' '));
    static const std::array<QString, 8> campos = [] {
        std::array<QString, 8> r;
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = S(kQuantidades[i].campo);
        return r;
    }();
    // Most balances of a plan fall below zero: the red of every such row is one copy.
    static const decltype(LinhaCalculada::coresTexto) saldoVermelho{{campos[7], kVermelho}};
    // The blanks that bring a code to its column's width (as Pad), not a text of its own.
    const auto ate = [](const QString& t, int largura) { return QStringView(brancos).left(std::max<qsizetype>(0, largura - t.size())); };
    const QStringView brancosItem = ate(s.l.item, kLargProduto);
    Registro reg;
    reg.define(item, s.l.item);
    reg.define(mesAno, QString(s.l.periodo + s.l.item + brancosItem + s.familia));
    reg.define(proc, s.procedencia);
    reg.define(um, s.unidade);
    reg.define(descricao, s.descricao);
    reg.define(familia, QString(s.familia + ate(s.familia, kLargFamiliaMateriais) + s.l.item + brancosItem + s.l.periodo));
    const double saldo = s.l.saldoFinal();
    const double v[] = {s.l.bruta, s.l.disponivel, s.l.rc, s.l.oc, s.l.recebimento, s.l.producao, s.l.alocada, saldo};
    for (size_t i = 0; i < campos.size(); ++i)
        reg.define(campos[i], std::round(v[i] * 1000.0) / 1000.0);
    LinhaCalculada l(std::move(reg));
    l.celulas.insert(mesAno, QString(s.l.periodo.mid(4, 2) + barra + s.l.periodo.left(4)));
    l.celulas.insert(familia, s.familia);
    if (std::round(saldo * 1000.0) < 0)
        l.coresTexto = saldoVermelho;
    return l;
}

// The family and item ranges and the months, the final month not before the initial one.
void DeclaraFiltros(DefinicaoConsulta& d)
{
    const QString dicaFamilia = S("Informe o Código da Família de Materiais %1. F2 - Consulta Família de Materiais com entregas previstas.");
    d.filtros = FaixaDeCodigos({kCaixaFamiliaInicial, kCaixaFamiliaFinal, S("Família de Materiais"), kLargFamiliaMateriais,
                                dicaFamilia.arg(S("inicial")), dicaFamilia.arg(S("final")),
                                S("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"), true,
                                Fonte::lista(S("Selecione uma Família de Materiais"), SqlFamiliasSimulacao), {}});
    const auto buscaItem = Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); });
    d.filtros += FaixaDeCodigos({kCaixaProdutoInicial, kCaixaProdutoFinal, S("Código do Item"), kLargProduto,
                                 S("Informe o Código de Item inicial. F2 - Consulta Itens."),
                                 S("Informe o Código de Item final. F2 - Consulta Itens."),
                                 S("Código do Item inicial deverá ser menor que o final. Verifique e corrija"), false, buscaItem, {}});
    d.filtros += FiltroConsulta::mes(kMesInicial, S("Mês Inicial"), S("Informe o período inicial (mês/ano). F2 - Consulta período"))
                     .f2(Fonte::propria(AbreMeses))
                     .conferida([](FormConsulta& f) {
                         QString m;
                         return ConfereMesSimulacao(f.caixa(kMesInicial), &m);
                     });
    d.filtros += FiltroConsulta::mes(kMesFinal, {}, S("Informe o período final (mês/ano). F2 - Consulta período"))
                     .f2(Fonte::propria(AbreMeses))
                     .focoAposEnter(S("cmdConsultar"))
                     .conferida([](FormConsulta& f) -> Conferencia {
                         QString fim, inicio;
                         if (Conferencia r = ConfereMesSimulacao(f.caixa(kMesFinal), &fim))
                             return r;
                         if (Conferencia r = ConfereMesSimulacao(f.caixa(kMesInicial), &inicio))
                             return r;
                         if (AnoMes(fim) < AnoMes(inicio))
                             return Recusa{S("Período final deve ser maior ao período inicial."), f.caixa(kMesFinal)};
                         return {};
                     });
    d.grupos = {GrupoConsulta::marcas(S("fraSaldo"), S("Seleção por Saldo Final"),
                                      {{kNegativo, S("Negativo"), true}, {kPositivo, S("Positivo"), true}},
                                      S("Selecione a opção a consultar"))
                    .aoMenosUma(S("Pelo menos uma opção deverá ser escolhida"))
                    .ocupando(2)};
}

// The grid's columns, the quantities under their sub-titles.
void DeclaraColunas(DefinicaoConsulta& d)
{
    d.colunas = {ColunaConsulta::texto(S("Código de Item"), S("Item")),
                 ColunaConsulta::texto(S("Mês/Ano"), S("Mes")).ordenadaPeloValor({}, true),
                 ColunaConsulta::texto(S("Proc."), S("Proc")),
                 ColunaConsulta::texto(S("U/M"), S("UM"))};
    for (const Quantidade& q : kQuantidades)
        d.colunas << ColunaConsulta::numero(S(q.titulo), S(q.campo), 3).sobTitulo(S(q.segundo)).ordenadaPeloValor({}, true);
    d.colunas << ColunaConsulta::texto(S("Descrição"), S("Descricao"))
              << ColunaConsulta::texto(S("Família"), S("Familia")).ordenadaPeloValor({}, true);
    GradeAnalitica(d);
}

// The printed report: its title and filter line, its column titles, and each item's rows.
void DeclaraRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.tituloDe = [](const FormConsulta& f) -> QString {
        const ValoresFiltro x = f.valores();
        const bool neg = x.marcado(kNegativo), pos = x.marcado(kPositivo);
        return S("SIMULAÇÃO DA DEMANDA ANALÍTICA DO PLANO MESTRE DE VENDAS ") +
               (neg == pos ? S("- TODOS ") : neg ? S("- SALDOS NEGATIVOS ") : S("- SALDOS POSITIVOS "));
    };
    d.relatorio.linhasFiltro = [](const FormConsulta& f) {
        const ValoresFiltro x = f.valores();
        // The months as numbers laid out "##/####": a month below 10 loses its leading zero.
        const auto mes = [](const QString& mmaaaa) {
            return QString::number(mmaaaa.toLongLong()).rightJustified(6).insert(2, QLatin1Char('/')).trimmed();
        };
        QString l;
        Coloca(l, 1, S("FAMÍLIA DE MATERIAIS DE: ") + x[kCaixaFamiliaInicial] + S(" ATÉ ") + x[kCaixaFamiliaFinal] + S(" "));
        Coloca(l, 55, S("CÓDIGO DE ITEM DE: ") + x[kCaixaProdutoInicial] + S(" ATÉ ") + x[kCaixaProdutoFinal] + S(" "));
        Coloca(l, 115, S("PERÍODO DE: ") + mes(x[kMesInicial]) + S(" ATÉ ") + mes(x[kMesFinal]));
        return QStringList{SemBrancosFim(l)};
    };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return QStringList{S("CÓDIGO DE ITEM   DESCRIÇÃO                                     FAMÍLIA DE MATERIAIS PROC U/M"),
                           S("  PERÍODO                           PMV  ESTQ. DISPONÍVEL   COMPRAS EM RC   COMPRAS EM OC     RECEBIMENTO"
                             "  PROD. PREVISTA   RESERVA EM OP       SALDO FINAL")};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QVector<CampoRelatorio> campos;
        for (const Quantidade& q : kQuantidades)
            campos << CampoRelatorio{S(q.campo), q.posicao, q.largura};
        QString b = f.linhaImpressa(l, campos);
        // The month from the row's sort key, which begins with it as YYYYMM (the empty row left
        // when nothing was listed has none).
        const QString periodo = f.registro(l).texto(S("Mes")).left(6);
        if (!periodo.isEmpty())
            Coloca(b, 3, periodo.mid(4, 2) + QLatin1Char('/') + periodo.left(4));
        return QStringList{LinhaItemAnalitica(f, l), SemBrancosFim(b)};
    };
}

} // namespace

// The screen: its filters, its rows read a part at a time, its columns, the simulation's
// action, its report, then its boxes.
frmMovMPSAds::frmMovMPSAds(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmMovMPSAds"), S("Simulação da Demanda Analítica do Plano Mestre"), pai)
{
    DefinicaoConsulta d;
    DeclaraFiltros(d);
    // The table's rows read forward, a part at a time; how many were read before the sign
    // boxes is kept for the result's buttons.
    d.linhasEmPassos = [this](FormConsulta& f) -> ParteLinhas {
        const ValoresFiltro x = f.valores();
        FiltrosSimulacao k;
        k.familiaIni = Pad(x[kCaixaFamiliaInicial], kLargFamiliaMateriais);
        k.familiaFim = Pad(x[kCaixaFamiliaFinal], kLargFamiliaMateriais);
        k.produtoIni = Pad(x[kCaixaProdutoInicial], kLargProduto);
        k.produtoFim = Pad(x[kCaixaProdutoFinal], kLargProduto);
        k.mesIni = AnoMes(x[kMesInicial]);
        k.mesFim = AnoMes(x[kMesFinal]);
        k.negativo = x.marcado(kNegativo);
        k.positivo = x.marcado(kPositivo);
        lidas_ = 0;
        auto leitor = std::make_shared<LeituraSimulacao>(f.ctx(), k);
        return [this, leitor, partes = PartesDoLeitor(leitor, LinhaSimulacaoListada)](int maximo,
                                                                                      QVector<LinhaCalculada>& r) mutable {
            const bool mais = partes(maximo, r);
            lidas_ = leitor->lidas();
            return mais;
        };
    };
    // Rows read but all left out by the sign boxes: one empty row, printed and exported.
    d.semMovimentoListado = [this](FormConsulta&) { return lidas_ > 0; };
    DeclaraColunas(d);
    d.acoes = {AcaoConsulta::escrita(kBotaoCalcular, S("&Gerar plano para simulação"), S("Calculo da demanda do MSV para simulação"),
                                     [](Contexto& c, QVector<Registro>&) {
                                         GeraSimulacao(c);
                                         return QString();
                                     })
                   .habilitada(AcaoConsulta::Quando::Sempre)
                   .checando([](FormConsulta&) { return true; })
                   .semRecarga()};
    d.relatorio.captionMenu = tituloMenu();
    DeclaraRelatorio(d);
    declara(std::move(d));
    txtFamiliaInicial = caixa(kCaixaFamiliaInicial);
    txtFamiliaFinal = caixa(kCaixaFamiliaFinal);
    txtProdutoInicial = caixa(kCaixaProdutoInicial);
    txtProdutoFinal = caixa(kCaixaProdutoFinal);
    txtEntregaInicial = caixa(kMesInicial);
    txtEntregaFinal = caixa(kMesFinal);
    chkNegativo = qobject_cast<QCheckBox*>(marca(kNegativo));
    chkPositivo = qobject_cast<QCheckBox*>(marca(kPositivo));
    cmdCalcular = acao(kBotaoCalcular);
}

} // namespace qor
