#include "mps/consultas/frmMovMPSCmp.h"

#include "mps/ocupacao/Ocupacao.h"

namespace qor {

using namespace capacidade;

namespace {

DefinicaoCapacidade Definicao()
{
    DefinicaoCapacidade d;
    d.nome = QStringLiteral("frmMovMPSCmp");
    d.titulo = QStringLiteral("Capacidade de Produção Disponível no Subcentro (em Horas)");
    d.captionMenu = frmMovMPSCmp::tituloMenu();
    d.caixaIni = QStringLiteral("txtEntregaInicial");
    d.caixaFim = QStringLiteral("txtEntregaFinal");
    d.dicaSubcentro = QStringLiteral("Informe o código do Subcentro. F2 - Consulta os Subcentros com capacidade "
                                     "produtiva no período informado.");
    d.msgSemCapacidade = QStringLiteral("Não existem registros de capacidade produtiva este Subcentro neste período.");
    d.cabecalho = {QStringLiteral("Data"), QStringLiteral("Capacidade"), QStringLiteral("Demanda"),
                   QStringLiteral("Disponível Dia"), QStringLiteral("Disponível Acumulado")};
    d.titulosRelatorio = QStringLiteral(" DATA                              CAPACIDADE              DEMANDA       "
                                        "DISPONÍVEL DIA DISPONÍVEL ACUMULADO                         ");
    d.posicoes = {33, 54, 75, 96};
    d.linhas = [](Contexto& c, const FiltroCapacidade& f) {
        const QVector<DiaCapacidade> dias = LeCapacidadeDias(c, f);
        const QVector<DiaDisponivel> disp = Disponibilidade(dias, LeDemandaDias(c, f.subcentro, dias, ocupacao::FatorOcupacao(c)));
        return qMakePair(LinhasDisponivel(disp), TotaisDisponivel(disp));
    };
    return d;
}

} // namespace

frmMovMPSCmp::frmMovMPSCmp(Contexto& c, QWidget* pai) : FormCapacidadeSubcentro(c, Definicao(), pai) {}

} // namespace qor
