#include "sfc/plano/frmMovSFCPos.h"

#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/plano/PlanoOperacao.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

// What the plan by operation and its kanban variant differ in.
struct VariantePlanoOperacao {
    QString nome, titulo, menu;
    bool kanban = false;
    QStringList cabecalho;
    QVector<int> alinhamentos;
    // The report: the title before the statuses, the statuses' text, the heading lines (each a
    // list of texts at positions), the line count of the header, the page rule's reserve.
    QString tituloRelatorio;
    std::function<QString(const StatusOP&)> status;
    QVector<QVector<std::pair<int, QString>>> titulos;
    int linhasCabecalho = 10;
    int reserva = 2;
    // An operation row: the order's line (kanban: printed when the order's data are on the
    // row) and the operation's line; a total row.
    LayoutPlano ordem, operacao, total;
};

namespace {

const VariantePlanoOperacao kPorOperacao = [] {
    VariantePlanoOperacao v;
    v.nome = S("frmMovSFCPos");
    v.titulo = S("Consulta Plano de Produção por Operação");
    v.menu = S("3.3.3.2-. Plano de Produção por Operação");
    v.cabecalho = {S("Subcentro"), S("OP"),          S("ST"),          S("Produto"),     S("Descrição"),         S("Quantidade"),
                   S("Operação"),  S("Data Início"), S("Hora Início"), S("Necessidade"), S("Tempo da Operação"), S("MOD")};
    v.alinhamentos = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita,
                      AlinCentro,   AlinCentro,   AlinCentro,   AlinCentro,   AlinDireita,  AlinDireita};
    v.tituloRelatorio = S("PLANO DE PRODUÇÃO - STATUS DE OP: ");
    v.status = [](const StatusOP& s) { return TextoStatusRelatorio(s); };
    v.titulos = {{{1, S("SUBCENTRO")}, {138, S("TEMPO TOTAL")}},
                 {{1, S("NÚMERO OP")},
                  {12, S("ST")},
                  {15, S("PRODUTO")},
                  {91, S("QUANTIDADE")},
                  {102, S("OPER.")},
                  {110, S("DT/HH INÍCIO")},
                  {124, S("NECESSIDADE")},
                  {141, S("OPERAÇÃO")},
                  {153, S("MOD")}}};
    v.operacao = {{S("OP"), 1},           {S("ST"), 12},      {S("CodigoItem"), 15}, {S("Descricao"), 32, 0, 55},
                  {S("Quantidade"), 88, 13}, {S("Operacao"), 102}, {S("DataIni"), 108},   {S("Hora"), 119},
                  {S("DataNec"), 125},    {S("Horas"), 136, 13}, {S("MOD"), 150, 6}};
    v.total = {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 85, 16}, {S("Horas"), 133, 16},
               {S("MOD"), 150, 6}};
    return v;
}();

const VariantePlanoOperacao kKanban = [] {
    VariantePlanoOperacao v;
    v.nome = S("frmMovSFCPok");
    v.titulo = S("Consulta Plano de Produção por Operação - Kanban");
    v.menu = S("3.3.3.7-. Plano de Produção por Operação - Kanban");
    v.kanban = true;
    v.cabecalho = {S("Subcentro"),   S("OP"),          S("ST"),          S("Produto"),
                   S("Rv."),         S("Cartão Kb."),  S("Descrição"),   S("Quantidade"),
                   S("Operação"),    S("Data Início"), S("Hora Início"), S("Necessidade"),
                   S("Tempo da Operação"), S("MOD")};
    v.alinhamentos = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda,
                      AlinDireita,  AlinCentro,   AlinCentro,   AlinCentro,   AlinCentro,   AlinDireita,  AlinDireita};
    v.tituloRelatorio = S("PLANO DE PRODUÇÃO - KANBAN - STATUS DE OP:");
    v.status = [](const StatusOP& s) -> QString {
        return (s.abertas ? S(" ABERTAS") : QString()) + (s.emProcesso ? S(" EM PROCESSO") : QString()) +
               (s.encerradas ? S(" ENCERRADAS") : QString());
    };
    v.titulos = {{{1, S("SUBCENTRO")}},
                 {{1, S("NÚMERO OP")},
                  {12, S("ST")},
                  {15, S("PRODUTO")},
                  {32, S("RV")},
                  {87, S("CARTÃO KB")},
                  {100, S("QUANTIDADE")},
                  {138, S("TEMPO TOTAL")}},
                 {{102, S("OPER.")}, {109, S("DT/HH INÍCIO")}, {124, S("NECESSIDADE")}, {141, S("OPERAÇÃO")}, {153, S("MOD")}}};
    v.linhasCabecalho = 11;
    v.reserva = 3;
    v.ordem = {{S("OP"), 1},      {S("ST"), 12},     {S("CodigoItem"), 15}, {S("Revisao"), 32}, {S("Descricao"), 35, 0, 55},
               {S("Cartao"), 91}, {S("Quantidade"), 97, 13}};
    v.operacao = {{S("Operacao"), 102}, {S("DataIni"), 108}, {S("Hora"), 119}, {S("DataNec"), 125},
                  {S("Horas"), 135, 13}, {S("MOD"), 150, 6}};
    v.total = {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 94, 16}, {S("Horas"), 132, 16},
               {S("MOD"), 150, 6}};
    return v;
}();

} // namespace

frmMovSFCPos::frmMovSFCPos(Contexto& c, QWidget* pai) : frmMovSFCPos(c, kPorOperacao, pai) {}

frmMovSFCPok::frmMovSFCPok(Contexto& c, QWidget* pai) : frmMovSFCPos(c, kKanban, pai) {}

frmMovSFCPos::frmMovSFCPos(Contexto& c, const VariantePlanoOperacao& v, QWidget* pai)
    : FormPlano(c, v.nome, v.titulo, pai), v_(v)
{
    DefinicaoConsulta d;
    const QStringList& nomes = ColunasPlanoOperacao(v.kanban);
    d.colunas = ColunasPlano(nomes, v.cabecalho, v.alinhamentos, false);
    d.totais.colunas = ColunasPlano(nomes, v.cabecalho, v.alinhamentos, true);
    d.linhasEmPassos = [this](FormConsulta&) { return linhasEmPassos(); };
    GradesPlano(d, totais_, {S("SubCentro"), S("OP"), S("Quantidade"), S("Horas"), S("MOD")});
    OpcoesPlano o;
    o.semPeriodo = true;
    o.rotuloInicio = S("Data de Início");
    o.dicaDataInicial = S("Data inicial do período de início das operações. F2 - Consulta Calendário.");
    o.dicaDataFinal = S("Data final do período de início das operações. F2 - Consulta Calendário.");
    o.quebraPorSubcentro = true;
    declaraPlano(std::move(d), o);
    grdConsultaT()->setObjectName(S("grdconsultaT"));
    setTabOrder(grdconsulta(), grdConsultaT());
}

ParteLinhas frmMovSFCPos::linhasEmPassos()
{
    guardaFiltro();
    const FiltroPlano f = filtroConsultado();
    const QStringList& nomes = ColunasPlanoOperacao(v_.kanban);
    totais_.clear();
    // The rows in parts of subcentres, counting every subcentre's orders and the selection's as
    // they come; the totals once the last came.
    return PlanoEmPassos<LeituraPlanoOperacao, LinhaOperacao>(
        [&](auto saida) { return std::make_unique<LeituraPlanoOperacao>(ctx(), f, v_.kanban, std::move(saida)); },
        [&nomes](const LinhaOperacao& l) { return CalculadaComTipo(nomes, l.celulas, l.tipo); },
        [this, &nomes, status = f.status](const LeituraPlanoOperacao& plano) {
            for (const QStringList& l : plano.plano().linhasTotais(status))
                totais_ << CalculadaDasCelulas(nomes, l);
        });
}

void frmMovSFCPos::cabecalho(Relatorio& r)
{
    const FiltroPlano& f = filtroConsultado();
    r.cabecalhoPadrao(v_.menu, v_.tituloRelatorio + v_.status(f.status));
    r.proximaLinha();
    r.escreve(1, TextoFiltroData(f));
    r.escreve(55, S("SUBCENTRO DE: ") + f.subcentroInicial + S(" ATÉ ") + f.subcentroFinal);
    r.proximaLinha();
    for (const auto& linha : v_.titulos) {
        r.proximaLinha();
        for (const auto& [posicao, texto] : linha)
            r.escreve(posicao, texto);
    }
    r.proximaLinha();
    r.linhaHorizontal();
    r.setContador(v_.linhasCabecalho);
}

void frmMovSFCPos::imprime()
{
    const FiltroPlano f = filtroConsultado();
    const QHash<QString, QString> descricoes = DescricoesSubcentros(ctx(), f.subcentroInicial, f.subcentroFinal);
    imprimePlano([this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r, bool quebra) {
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        const auto linhaSubcentro = [&](const QString& sub) {
            r.escreve(1, sub.trimmed() + S(" - ") + descricoes.value(sub.trimmed()));
            r.proximaLinha();
        };
        QString ultimo;
        for (int l = 1; l < g.linhas(); ++l) {
            const Registro x = registro(l);
            const CelulaPlano celula = [&x](const QString& nome) { return x.texto(nome); };
            const int tipo = static_cast<int>(x.numero(S("Tipo")));
            // A subcentre's first order opens its group.
            const QString sub = celula(S("SubCentro"));
            const bool novo = tipo == LinhaOperacao::Ordem && !sub.trimmed().isEmpty() && sub != ultimo;
            if (quebra && novo) {
                r.novaPagina();
                linhaSubcentro(sub);
                ultimo = sub;
            }
            PaginaSeFaltar(r, v_.reserva);
            if (!quebra && novo) {
                linhaSubcentro(sub);
                ultimo = sub;
            }
            if (tipo == LinhaOperacao::Total || tipo == LinhaOperacao::Separador) {
                EscreveCampos(r, v_.total, celula);
            } else {
                // Kanban: the order's line when the row opens an order group, then the operation's.
                if (tipo == LinhaOperacao::Ordem && !v_.ordem.isEmpty()) {
                    EscreveCampos(r, v_.ordem, celula);
                    r.proximaLinha();
                }
                EscreveCampos(r, v_.operacao, celula);
            }
            r.proximaLinha();
        }
        if (quebra)
            r.novaPagina();
        ImprimeTotaisPlano(r, t.linhas(), v_.total, [&](int l, const QString& nome) { return t.texto(l, colunaDe(nome)); });
    });
}

} // namespace qor::sfc
