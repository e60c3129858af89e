/*
 * Sets up the shared subcentre capacity form to compare each day's capacity with its demand. A
 * definition with the captions, box names and report layout goes to the base constructor, together
 * with a function that reads capacity, then demand, and derives the availability from both.
 */
#include "mps/consultas/frmMovMPSCmp.h"

#include "common/capacidade/Ocupacao.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace capacidade;

namespace {

DefinicaoCapacidade Definicao()
{
    DefinicaoCapacidade d;
    d.nome = u"frmMovMPSCmp"_s;
    d.titulo = u"Capacidade de Produção Disponível no Subcentro (em Horas)"_s;
    d.captionMenu = frmMovMPSCmp::tituloMenu();
    d.caixaIni = u"txtEntregaInicial"_s;
    d.caixaFim = u"txtEntregaFinal"_s;
    d.dicaSubcentro = u"Informe o código do Subcentro. F2 - Consulta os Subcentros com capacidade "
                                     "produtiva no período informado."_s;
    d.msgSemCapacidade = u"Não existem registros de capacidade produtiva este Subcentro neste período."_s;
    d.cabecalho = {u"Data"_s, u"Capacidade"_s, u"Demanda"_s,
                   u"Disponível Dia"_s, u"Disponível Acumulado"_s};
    d.titulosRelatorio = u" DATA                              CAPACIDADE              DEMANDA       "
                                        "DISPONÍVEL DIA DISPONÍVEL ACUMULADO                         "_s;
    d.posicoes = {33, 54, 75, 96};
    d.linhas = [](Contexto& c, const FiltroCapacidade& f) {
        const QVector<DiaCapacidade> dias = LeCapacidadeDias(c, f);
        // The capacity days must be read first, because the demand is read for those same days.
        // The occupation factor is fetched on each query and not kept from an earlier one. Rows
        // and totals share this one result.
        const QVector<DiaDisponivel> disp = Disponibilidade(dias, LeDemandaDias(c, f.subcentro, dias, ocupacao::FatorOcupacao(c)));
        return qMakePair(LinhasDisponivel(disp), TotaisDisponivel(disp));
    };
    return d;
}

} // namespace

frmMovMPSCmp::frmMovMPSCmp(Contexto& c, QWidget* pai) : FormCapacidadeSubcentro(c, Definicao(), pai) {}

} // namespace qor
