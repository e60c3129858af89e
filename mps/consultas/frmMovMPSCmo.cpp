#include "mps/consultas/frmMovMPSCmo.h"

namespace qor {

using namespace capacidade;

namespace {

DefinicaoCapacidade Definicao()
{
    DefinicaoCapacidade d;
    d.nome = QStringLiteral("frmMovMPSCmo");
    d.titulo = QStringLiteral("Capacidade de Produção no Subcentro (em Horas)");
    d.captionMenu = frmMovMPSCmo::tituloMenu();
    d.caixaIni = QStringLiteral("txtDataInicial");
    d.caixaFim = QStringLiteral("txtDataFinal");
    d.dicaSubcentro = QStringLiteral("Informe o código do Subcentro. F2 - Consulta Subcentros com capacidade "
                                     "produtiva para o período informado.");
    d.msgSemCapacidade =
        QStringLiteral("Não existem registros de capacidade produtiva para o Subcentro/período informado.");
    d.cabecalho = {QStringLiteral("Data"), QStringLiteral("Capacidade Total"), QStringLiteral("Tempo em OP"),
                   QStringLiteral("Capacidade"), QStringLiteral("Tempo em Paradas Prog.")};
    d.titulosRelatorio = QStringLiteral(" DATA                         CAPACIDADE TOTAL         TEMPO EM OP          "
                                        "CAPACIDADE  TEMPO PARADAS PROG.                            ");
    d.posicoes = {33, 53, 73, 93};
    d.linhas = [](Contexto& c, const FiltroCapacidade& f) {
        const QVector<DiaCapacidade> dias = LeCapacidadeDias(c, f);
        return qMakePair(LinhasCapacidade(dias), TotaisCapacidade(dias));
    };
    return d;
}

} // namespace

frmMovMPSCmo::frmMovMPSCmo(Contexto& c, QWidget* pai) : FormCapacidadeSubcentro(c, Definicao(), pai) {}

} // namespace qor
