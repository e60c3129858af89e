/*
 * Builds the definition of a day-by-day capacity query and hands it to the shared subcentre
 * capacity form through the base constructor. The definition carries the captions, the names of
 * the period boxes, the report's headings and positions, and the function that turns a filter into
 * rows and totals. The constructor itself adds nothing more.
 */
#include "mps/consultas/frmMovMPSCmo.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace capacidade;

namespace {

DefinicaoCapacidade Definicao()
{
    DefinicaoCapacidade d;
    d.nome = u"frmMovMPSCmo"_s;
    d.titulo = u"Capacidade de Produção no Subcentro (em Horas)"_s;
    d.captionMenu = frmMovMPSCmo::tituloMenu();
    d.caixaIni = u"txtDataInicial"_s;
    d.caixaFim = u"txtDataFinal"_s;
    d.dicaSubcentro = u"Informe o código do Subcentro. F2 - Consulta Subcentros com capacidade "
                                     "produtiva para o período informado."_s;
    d.msgSemCapacidade =
        u"Não existem registros de capacidade produtiva para o Subcentro/período informado."_s;
    d.cabecalho = {u"Data"_s, u"Capacidade Total"_s, u"Tempo em OP"_s,
                   u"Capacidade"_s, u"Tempo em Paradas Prog."_s};
    d.titulosRelatorio = u" DATA                         CAPACIDADE TOTAL         TEMPO EM OP          "
                                        "CAPACIDADE  TEMPO PARADAS PROG.                            "_s;
    d.posicoes = {33, 53, 73, 93};
    // Rows and totals are made from a single reading of the days, so the two agree.
    d.linhas = [](Contexto& c, const FiltroCapacidade& f) {
        const QVector<DiaCapacidade> dias = LeCapacidadeDias(c, f);
        return qMakePair(LinhasCapacidade(dias), TotaisCapacidade(dias));
    };
    return d;
}

} // namespace

frmMovMPSCmo::frmMovMPSCmo(Contexto& c, QWidget* pai) : FormCapacidadeSubcentro(c, Definicao(), pai) {}

} // namespace qor
