/*
 * Declares the list of an item's substitutes to the base form, which is given the columns, the
 * report layout and the statement from SqlSubstitutos. The constructor holds all the setup, and
 * the form adds no state or actions of its own.
 */
#include "mps/estoque/frmConMPSSub.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "mps/estoque/EstoqueItem.h"

#include <QPushButton>

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// Shows the text without blanks at either end. campo is captured as a bare pointer and must
// outlive the form, as the literals used here do.
ColunaConsulta Aparada(const char* titulo, const char* campo, int alinhamento = AlinEsquerda)
{
    return ColunaConsulta::texto(N(titulo), N(campo), alinhamento).texto([campo](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(N(campo))).trimmed();
    });
}

} // namespace

frmConMPSSub::frmConMPSSub(Contexto& c, const QString& nome, QWidget* pai)
    : FormConsultaItem(c, nome, N("Substitutos do Item"), pai)
{
    resize(820, 480);
    DefinicaoConsulta d;
    d.colunas = {
        Aparada("Item", "SUBSTITUTO"),
        ColunaConsulta::numero(N("Fator"), N("FATOR"), 7).ordenadaPeloValor(),
        ColunaConsulta::texto(N("U/M"), N("UM")).tituloAlinhado(AlinCentro),
        Aparada("Descrição", "SUBDESCRICAO"),
    };
    d.colunaElastica = N("SUBDESCRICAO");
    d.dicaGrade = N("Selecione a coluna para ordenação. F2-Copia seleção");
    d.relatorio.captionMenu = N("Substitutos do Item");
    d.relatorio.titulo = kTituloSubstitutos;
    // "FATOR" starts at 97 and ends at 101, the last column of the 18-wide field that starts at
    // 84. The line is then padded with blanks to 155 columns.
    QString titulos;
    Coloca(titulos, 1, N("SUBSTITUTO"));
    Coloca(titulos, 79, N("U/M"));
    Coloca(titulos, 97, N("FATOR"));
    d.relatorio.titulos = titulos.leftJustified(155);
    d.relatorio.campos = {{N("SUBSTITUTO"), 1}, {N("SUBDESCRICAO"), 18}, {N("UM"), 79}, {N("FATOR"), 84, 18}};
    // The context goes unused because substitutes are selected by item code alone, with no company
    // or unit.
    declaraDoItem(std::move(d), [](Contexto&, const QString& item) { return ModEstoqueItem::SqlSubstitutos(item); }, false);
}

} // namespace qor
