#include "sfc/plano/frmMovSFCPoT.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"
#include "sfc/plano/PlanoTurnos.h"
#include "sfc/plano/RelatorioPlano.h"

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QStringList kCabecalho = {S("Subcentro"),   S("OP"),        S("ST"),          S("Produto"),
                                S("Descrição"),   S("Quantidade"), S("Data Início"), S("Hora"),
                                S("Necessidade"), S("Qtd. Prod/Turno"), S("Tempo Oper."), S("Tempo Setup")};
// The grid's columns (field names).
const QStringList kNomes = {S("SubCentro"),  S("OP"),       S("ST"),         S("CodigoItem"),
                            S("Descricao"),  S("Quantidade"), S("DataIni"),  S("Hora"),
                            S("DataNec"),    S("QtdTurno"),  S("HorasTurno"), S("Setup")};
constexpr int kDescricao = 4;

// The result grid's columns, or the totals grid's (headed over the count, quantity and hours
// only).
QVector<ColunaConsulta> Colunas(bool totais)
{
    using K = ColunaConsulta;
    const auto t = [totais](int i) { return !totais || i == 1 || i == 5 || i == 10 || i == 11 ? kCabecalho[i] : QString(); };
    return {K::texto(t(0), kNomes[0]),   K::texto(t(1), kNomes[1]),   K::texto(t(2), kNomes[2]),
            K::texto(t(3), kNomes[3]),   K::texto(t(4), kNomes[4]),   K::numero(t(5), kNomes[5]),
            K::data(t(6), kNomes[6]),    K::texto(t(7), kNomes[7], AlinCentro), K::data(t(8), kNomes[8]),
            K::numero(t(9), kNomes[9]), K::numero(t(10), kNomes[10]), K::numero(t(11), kNomes[11])};
}

// The report's lines: an order's first row, a related order, the numbers of a shift (under
// the order's first line, beside its pending description) and of a total.
const LayoutPlano kOrdem = {{S("OP"), 1},
                            {S("ST"), 12},
                            {S("CodigoItem"), 15},
                            {S("Quantidade"), 83, 13},
                            {S("DataIni"), 97},
                            {S("Hora"), 108},
                            {S("DataNec"), 114}};
const LayoutPlano kRelacionada = {{S("OP"), 15},         {S("ST"), 26},          {S("CodigoItem"), 29},
                                  {S("Descricao"), 46, 0, 55}, {S("Quantidade"), 115, 13}, {S("DataIni"), 129},
                                  {S("Hora"), 140},      {S("DataNec"), 146}};
const LayoutPlano kTurno = {{S("QtdTurno"), 125, 13}, {S("HorasTurno"), 139, 8}, {S("Setup"), 148, 8}};
const LayoutPlano kTotal = {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 50}, {S("Quantidade"), 83, 13}};

} // namespace

frmMovSFCPoT::frmMovSFCPoT(Contexto& c, QWidget* pai)
    : FormExplosao(c, S("frmMovSFCPoT"), S("Consulta Plano de Produção Explodido por Turnos"), {}, pai)
{
    DefinicaoConsulta d;
    d.colunas = Colunas(false);
    d.linhasEmPassos = [this](FormConsulta&) { return linhas(); };
    d.totais.colunas = Colunas(true);
    d.totais.linhas = [this](FormConsulta&) { return totais_; };
    d.totais.larguras = [](Grade& g, Grade& t) { LargurasPlano(g, t, kDescricao, {0, 1, 5, 10, 11}); };
    declaraExplosao(std::move(d));
}

ParteLinhas frmMovSFCPoT::linhas()
{
    guardaFiltro();
    const FiltroPlano f = filtroConsultado();
    totais_.clear();
    // Subcentre by subcentre in parts of the range, the first subcentre's rows at once; the
    // totals once the last came.
    return PlanoEmPassos<LeituraPlanoTurnos, LinhaPlano>(
        [&](MontaTurnos::Saida saida) { return std::make_unique<LeituraPlanoTurnos>(ctx(), f, std::move(saida)); },
        [](const LinhaPlano& l) { return CalculadaComTipo(kNomes, l.celulas, l.tipo); },
        [this, status = f.status](const LeituraPlanoTurnos& plano) {
            for (const QStringList& l : plano.plano().linhasTotais(status))
                totais_ << CalculadaDasCelulas(kNomes, l);
        });
}

void frmMovSFCPoT::cabecalho(Relatorio& r)
{
    CabecalhoExplosao(r, filtroConsultado(), S("3.3.3.4-. Plano de Produção Explodido/Turnos"),
                      S("PLANO DE PRODUÇÃO EXPLODIDO POR TURNOS"),
                      {{{1, S("SUBCENTRO")}, {127, S("QUANTIDADE")}, {146, S("TEMPO")}},
                       {{1, S("NÚMERO OP  ST PRODUTO")},
                        {65, S("QUANTIDADE")},
                        {99, S("DT/HH INÍCIO  NECESSIDADE PRODUTO/TURNO OPERAÇÃO    SETUP")}},
                       {{15, S("NÚMERO OP  ST COMPONENTE")}, {118, S("QUANTIDADE   DT/HH INÍCIO  NECESSIDADE")}}});
}

void frmMovSFCPoT::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r) {
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        QString anterior;
        // An order's description prints under its first line: beside its first further
        // shift, or on a line of its own before its first related order, or beside the blank
        // row that closes it.
        QString pendente;
        for (int l = 1; l < g.linhas(); ++l) {
            const Registro x = registro(l);
            const CelulaPlano celula = [&](const QString& nome) { return x.texto(nome); };
            const int tipo = static_cast<int>(x.numero(S("Tipo")));
            GrupoSubcentro(r, celula(S("SubCentro")), tipo == LinhaPlano::Ordem || tipo == LinhaPlano::Relacionada, anterior);
            PaginaSeFaltar(r, 3);
            switch (tipo) {
            case LinhaPlano::Ordem:
                EscreveCampos(r, kOrdem, celula);
                EscreveCampos(r, kTurno, celula);
                pendente = celula(S("Descricao")).trimmed().isEmpty() ? QString() : celula(S("Descricao")).left(55);
                r.proximaLinha();
                break;
            case LinhaPlano::Relacionada:
                if (!pendente.trimmed().isEmpty()) {
                    r.escreve(15, pendente);
                    r.proximaLinha(2);
                    pendente.clear();
                }
                EscreveCampos(r, kRelacionada, celula);
                r.proximaLinha();
                break;
            case LinhaPlano::Total:
                EscreveCampos(r, kTotal + kTurno, celula);
                r.proximaLinha();
                pendente.clear();
                break;
            default: {
                // A further shift, or the blank row that closes the order: the pending
                // description beside it (a blank row with it takes a line more).
                EscreveDireita(r, 1, 10, celula(S("OP")));
                const bool descricao = !pendente.isEmpty();
                if (descricao)
                    r.escreve(15, pendente);
                EscreveCampos(r, kTurno, celula);
                r.proximaLinha(tipo == LinhaPlano::Separador && descricao ? 2 : 1);
                pendente.clear();
            }
            }
        }
        // The grand totals on a page of their own.
        r.novaPagina();
        ImprimeTotaisPlano(r, t.linhas(), kTotal + kTurno, [&](int l, const QString& nome) { return t.texto(l, colunaDe(nome)); });
    });
}

} // namespace qor::sfc
