#include "mps/posicao/frmConMPSAte.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "mps/posicao/ConsultasPosicao.h"
#include "mps/posicao/TelaPosicao.h"

#include <QLineEdit>

namespace qor {

using namespace posicao;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kMes = QStringLiteral("txtDataInicial");
const QString kReal = QStringLiteral("lblTotalXReal");
const QString kProjetada = QStringLiteral("lblTotalXProjetada");

// The month as the statement takes it, "YYYYMM", from the box's "MMYYYY".
QString AnoMes(const QString& mmaaaa) { return mmaaaa.mid(2, 4) + mmaaaa.left(2); }

ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([campo](const LinhaConsulta& l) { return l.texto(N(campo)).trimmed(); });
}

ColunaConsulta Quantidade(const char* titulo, const char* campo)
{
    return ColunaConsulta::numero(N(titulo), N(campo), 0).ordenadaPeloValor();
}

// The plain means of the two percentages over the rows with something ordered ("0" without).
QHash<QString, QString> Medias(FormConsulta& f)
{
    double real = 0, projetada = 0;
    int n = 0;
    for (int l = 1; l < f.grdconsulta()->linhas(); ++l) {
        const Registro r = f.registro(l);
        if (r.vazio() || r.numero(N("QtdEncomendada")) == 0)
            continue;
        real += r.numero(N("AtendReal"));
        projetada += r.numero(N("AtendProjetado"));
        ++n;
    }
    if (n == 0)
        return {};
    return {{kReal, NumeroTela(real / n, 0)}, {kProjetada, NumeroTela(projetada / n, 0)}};
}

} // namespace

frmConMPSAte::frmConMPSAte(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmConMPSAte"), N("Atendimento sobre Vendas Previstas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {MesFiltro(kMes, N("Mês"), N("Informe o mês. F2 - Consulta períodos detalhados por Família de Vendas."))
                     .f2(Fonte::meses(N("Selecione um mês (detalhado por família)"), SqlMesesComEntregas))
                     .focoAposEnter(N("cmdConsultar"))};
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlAtendimento(c, AnoMes(v[kMes])); };
    d.colunas = {Aparada("Família", "Familia"),
                 Aparada("Produto", "Produto"),
                 Aparada("Descrição", "Descricao"),
                 Quantidade("Qtd. Encomendada", "QtdEncomendada"),
                 Quantidade("Expedição", "Expedicao"),
                 Quantidade("Vendas Prev.", "VendasPrev"),
                 Quantidade("Atend. Real (%)", "AtendReal"),
                 Quantidade("Atend. Projetado (%)", "AtendProjetado")};
    d.colunasFixas = 2;
    d.colunaElastica = N("Descricao");
    d.semMovimento = false;
    d.completaGrade = [](FormConsulta& f, Grade& g) { SemMovimentoNaColuna(f, g, N("Descricao")); };
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.resumo.linhas = {{N("Média de Atendimento no período"), {{kReal, N("Real (%)")}, {kProjetada, N("Projetado (%)")}}}};
    d.resumo.preenche = Medias;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [](const FormConsulta& f) -> QString {
        const QString mes = f.valores()[kMes];
        return N("ATENDIMENTO SOBRE VENDAS PREVISTAS - MES: ") + mes.left(2) + N("/") + mes.mid(2);
    };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return QStringList{N("FAMÍLIA    PRODUTO                                                                       QUANTIDADE"
                             "      EXPEDIÇÃO         VENDAS  ATENDIMENTO  ATENDIMENTO"),
                           N("                                                                                        ENCOMENDADA"
                             "                     PREVISTAS      REAL(%) PROJETADO(%)")};
    };
    // Two lines a product: its family, code, description and figures, then a blank line.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QString linha;
        Coloca(linha, 1, f.celula(l, N("Familia")));
        Coloca(linha, 12, f.celula(l, N("Produto")));
        Coloca(linha, 29, f.celula(l, N("Descricao")));
        ColocaNumero(linha, 87, 13, f.celula(l, N("QtdEncomendada")));
        ColocaNumero(linha, 102, 13, f.celula(l, N("Expedicao")));
        ColocaNumero(linha, 117, 13, f.celula(l, N("VendasPrev")));
        ColocaNumero(linha, 132, 11, f.celula(l, N("AtendReal")));
        ColocaNumero(linha, 145, 11, f.celula(l, N("AtendProjetado")));
        return QStringList{linha, QString()};
    };
    d.relatorio.reservaFinais = 1;
    d.relatorio.linhasFinais = [](const FormConsulta& f) {
        QString linha;
        Coloca(linha, 29, N("Média de Atendimento no período"));
        ColocaNumero(linha, 132, 11, f.caixa(kReal)->text());
        ColocaNumero(linha, 145, 11, f.caixa(kProjetada)->text());
        return QStringList{linha};
    };
    declara(std::move(d));
}

} // namespace qor
