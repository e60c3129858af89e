/*
 * Declares the stock-by-location list to its base form: columns, summary boxes, report and the
 * statement for the item. The rows come from SqlEstoqueLocalizacao, and Totais gathers them back
 * from the grid and hands them to Totaliza. The summary boxes and the closing lines of the report
 * both walk kTotais, so a total has the same value on screen and on paper. The constructor does
 * the whole setup; afterwards total() just reads a box by its object name.
 */
#include "mps/estoque/frmConMPSEst.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "mps/estoque/EstoqueItem.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// These names tie three places together: the boxes declared in the summary, the keys its filler
// returns and the names passed to total(). They must match exactly, accent included.
const QString kRotuloTotalBloqueado = u"lblTotalBloqueado"_s;
const QString kRotuloTotalBloqueadoM = u"lblTotalBloqueadoM"_s;
const QString kRotuloTotalInativo = u"lblTotalInativo"_s;
const QString kRotuloTotalemEstq = u"lblTotalemEstq"_s;
const QString kRotuloTotalemEstqM = u"lblTotalemEstqM"_s;
const QString kRotuloTotalemExpedicao = u"lblTotalemExpedição"_s;

} // namespace

namespace E = ModEstoqueItem;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// Builds a centred column that shows a translated flag. The column is named after its title, which
// is how the report fields "Uso", "Consumo", "MRP" and "Ativa" refer to it. The lambda keeps the
// bare campo pointer, so callers must pass a string that outlives the form, such as a literal.
ColunaConsulta Marca(const char* titulo, const char* campo, std::function<QString(const QString&)> texto)
{
    return ColunaConsulta::texto(N(titulo), N(campo), AlinCentro).comNome(N(titulo)).texto([campo, texto](const LinhaConsulta& l) {
        return texto(l.texto(N(campo)).trimmed());
    });
}

QString Bloqueado(const QString& v) { return v == QLatin1String("S") ? N("Bloqueado") : QString(); }

// Recomputes the totals from the grid's records at each call, so nothing has to be kept in step
// with the list.
E::TotaisEstoque Totais(const FormConsulta& f)
{
    QVector<E::LocalEstoque> locais;
    // The count starts at 1 to leave out row 0, and records without data are skipped below.
    for (int l = 1; l < f.grdconsulta()->linhas(); ++l) {
        const Registro r = f.registro(l);
        // The values fill LocalEstoque by position: use, consumption block, MRP block, status,
        // quantity. The first four are all strings, so swapping two would compile and give wrong
        // totals.
        if (!r.vazio())
            locais.append({r.aparado(N("GENERICO")), r.aparado(N("BLOQCONSUMO")), r.aparado(N("BLOQMRP")),
                           r.aparado(N("STATUS")), r.numero(N("QTDESTOQUE"))});
    }
    return E::Totaliza(locais);
}

// The six totals, by box, with the report's caption of each.
struct Total {
    QString caixa;
    const char* legenda;
    // A pointer to member lets one loop read a different total on each turn, as t.*k.valor.
    double E::TotaisEstoque::*valor;
};
// The order here is the order of the closing lines in the report; the place of the boxes on screen
// is set by the summary declaration instead.
const Total kTotais[] = {
    {kRotuloTotalemEstq, "DISPONÍVEL CONSUMO", &E::TotaisEstoque::disponivelConsumo},
    {kRotuloTotalBloqueado, "BLOQUEADO CONSUMO", &E::TotaisEstoque::bloqueadoConsumo},
    {kRotuloTotalemEstqM, "DISPONÍVEL MRP", &E::TotaisEstoque::disponivelMrp},
    {kRotuloTotalBloqueadoM, "BLOQUEADO MRP", &E::TotaisEstoque::bloqueadoMrp},
    {kRotuloTotalemExpedicao, "EM EXPEDIÇÃO", &E::TotaisEstoque::expedicao},
    {kRotuloTotalInativo, "INATIVO", &E::TotaisEstoque::inativo},
};

} // namespace

frmConMPSEst::frmConMPSEst(Contexto& c, const QString& nome, QWidget* pai)
    : FormConsultaItem(c, nome, N("Estoque por Localização"), pai)
{
    resize(860, 520);
    DefinicaoConsulta d;
    d.colunas = {
        ColunaConsulta::texto(N("Localização"), N("LOCALIZACAO")).texto([](const LinhaConsulta& l) {
            return l.texto(N("LOCALIZACAO")).trimmed();
        }),
        ColunaConsulta::numero(N("Quantidade"), N("QTDESTOQUE"), 3).ordenadaPeloValor(),
        Marca("Uso", "GENERICO", E::TextoUso),
        Marca("Consumo", "BLOQCONSUMO", Bloqueado),
        Marca("MRP", "BLOQMRP", Bloqueado),
        Marca("Ativa", "STATUS", [](const QString& s) { return s == QLatin1String("A") ? N("S") : N("N"); }),
        ColunaConsulta::texto(N("Descrição"), N("DESCRICAO")).texto([](const LinhaConsulta& l) {
            return SemBrancosFim(l.texto(N("DESCRICAO")));
        }),
    };
    // Totais reads the last four of these by name, in their raw form rather than as the texts
    // shown in the grid.
    d.campos = {N("LOCALIZACAO"), N("GENERICO"), N("BLOQCONSUMO"), N("BLOQMRP"), N("STATUS")};
    d.colunaElastica = N("DESCRICAO");
    // Consumption on the left, the MRP on the right.
    d.resumo.linhas = {{QString(), {{kRotuloTotalemEstq, N("Disp.Cons.")}, {kRotuloTotalemEstqM, N("Disp. MRP")}}},
                       {QString(), {{kRotuloTotalBloqueado, N("Bloqueado")}, {kRotuloTotalBloqueadoM, N("Bloqueado")}}},
                       {QString(), {{kRotuloTotalInativo, N("Inativo")}, {kRotuloTotalemExpedicao, N("Em Expedição")}}}};
    d.resumo.inicial = N("0");
    d.resumo.preenche = [](FormConsulta& f) {
        const E::TotaisEstoque t = Totais(f);
        QHash<QString, QString> r;
        for (const Total& k : kTotais)
            r.insert(k.caixa, NumeroTela(t.*k.valor, 3));
        return r;
    };
    d.dicaGrade = N("Selecione a coluna para ordenação. F2-Copia seleção");
    d.relatorio.captionMenu = N("Estoque por Localização");
    d.relatorio.titulo = kTituloEstoqueLocalizacao;
    // Heading positions are set apart from the field positions below, so the two lists must be
    // changed together. "QUANTIDADE" has 10 letters from column 146 and ends at 155, where the
    // 17-wide quantity field starting at 139 also ends.
    QString titulos;
    for (const auto& [texto, coluna] : {std::pair{"LOCALIZAÇÃO", 1}, {"USO", 93}, {"CONSUMO", 104}, {"MRP", 118},
                                        {"ATIVA", 125}, {"QUANTIDADE", 146}})
        Coloca(titulos, coluna, N(texto));
    d.relatorio.titulos = titulos;
    d.relatorio.campos = {{N("LOCALIZACAO"), 1}, {N("DESCRICAO"), 12}, {N("Uso"), 93}, {N("Consumo"), 104},
                          {N("MRP"), 115},       {N("Ativa"), 127},    {N("QTDESTOQUE"), 139, 17}};
    // The totals after the rows, on a new page when 8 lines or fewer are left.
    d.relatorio.reservaFinais = 9;
    d.relatorio.linhasFinais = [](const FormConsulta& f) {
        const E::TotaisEstoque t = Totais(f);
        // The list opens with an empty line to set the totals off from the rows; with the six
        // totals that makes seven lines.
        QStringList linhas{QString()};
        for (const Total& k : kTotais) {
            QString l;
            Coloca(l, 117, N(k.legenda));
            // Padded to 17 from column 139, the value ends at column 155, right under the
            // quantities.
            Coloca(l, 139, NumeroTela(t.*k.valor, 3).rightJustified(17));
            linhas << l;
        }
        return linhas;
    };
    // The six totals stand beside the item: its description gets less room.
    declaraDoItem(std::move(d), [](Contexto& c, const QString& item) { return E::SqlEstoqueLocalizacao(c, item); }, true,
                  20);
}

QString frmConMPSEst::total(const QString& nome) const
{
    // A name with no matching QLineEdit gives an empty text, which a caller can't tell from an
    // empty box.
    const auto* e = findChild<QLineEdit*>(nome);
    return e ? e->text() : QString();
}

} // namespace qor
