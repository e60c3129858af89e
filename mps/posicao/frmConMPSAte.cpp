#include "mps/posicao/frmConMPSAte.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "mps/consultas/TelaAnaliseMSV.h"
#include "mps/posicao/ConsultasPosicao.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace posicao;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kMes = u"txtDataInicial"_s;
const QString kReal = u"lblTotalXReal"_s;
const QString kProjetada = u"lblTotalXProjetada"_s;
// Where the report's five figures end: quantities in 13 columns, percentages in 11.
const QVector<int> kFins = {99, 114, 129, 142, 155};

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
    : FormConsulta(c, u"frmConMPSAte"_s, N("Atendimento sobre Vendas Previstas"), pai)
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
    d.completaGrade = [](FormConsulta& f, Grade& g) { TextoSemLinhas(f, g, kMsgSemMovimento, f.colunaDe(N("Descricao"))); };
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    // The averages under the grid: empty when the window opens, "0" from the start of a query
    // and after "&Limpar" until there is an average.
    d.resumo.linhas = {{N("Média de Atendimento no período"), {{kReal, N("Real (%)")}, {kProjetada, N("Projetado (%)")}}}};
    d.resumo.sobGrade = true;
    d.resumo.vazioAoAbrir = true;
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
    // Two lines a product: its family, code, description and figures, then a blank line. The
    // header counts 8 lines: a product starts a new page when the count plus 2 reaches the
    // lines per page (25 products on a page of 60 lines), the averages line only when the
    // count plus 1 does.
    d.relatorio.contadorCabecalho = 8;
    d.relatorio.reserva = 3;
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QString linha;
        Coloca(linha, 1, f.celula(l, N("Familia")));
        Coloca(linha, 12, f.celula(l, N("Produto")));
        Coloca(linha, 29, f.celula(l, N("Descricao")));
        QStringList numeros;
        for (const char* campo : {"QtdEncomendada", "Expedicao", "VendasPrev", "AtendReal", "AtendProjetado"})
            numeros << f.celula(l, N(campo));
        ColocaQuantidades(linha, kFins, numeros);
        return QStringList{linha, QString()};
    };
    d.relatorio.reservaFinais = 2;
    d.relatorio.linhasFinais = [](const FormConsulta& f) {
        QString linha;
        Coloca(linha, 29, N("Média de Atendimento no período"));
        ColocaQuantidades(linha, kFins.mid(3), {f.caixa(kReal)->text(), f.caixa(kProjetada)->text()});
        return QStringList{linha};
    };
    declara(std::move(d));
}

} // namespace qor
