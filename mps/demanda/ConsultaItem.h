#pragma once
// The frame of the item detail lists the analyses' pop-ups open (purchase-order and sales-order
// deliveries, stock by location, substitutes): the item the pop-up hands over, shown read-only
// with its description above the grid; the list read on opening and again by "&Limpar" (no "&Consultar", no
// "&Gera Arq."); "&Voltar" closes it. A screen fills its declaration and hands it over with
// declaraDoItem; its statement gets the item padded to 16.

#include "common/quadro/FormConsulta.h"
#include "common/formas/frmGridSel.h"

class QLabel;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class FormConsultaItem : public FormConsulta, public RecebeItemSelecao {
    Q_OBJECT
public:
    FormConsultaItem(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai = nullptr);

    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    // The item (apostrophes out, padded to 16), its description and the opener's name.
    void defineItem(const QString& item, const QString& descricao, const QString& chaveTela = QString());
    const QString& item() const { return item_; }
    const QString& descricao() const { return descricao_; }
    const QString& chaveTela() const { return chaveTela_; }

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;

protected:
    // The item box (its label, its description frame `larguraDescricao` characters wide), the
    // statement made from the item, the report's first line (the opener's menu entry) and item
    // line; fechaComEsc: Esc closes the list as "&Voltar" does.
    void declaraDoItem(DefinicaoConsulta d, std::function<QString(Contexto&, const QString& item)> sql, bool fechaComEsc,
                       int larguraDescricao = 40, const QString& rotulo = u"Código de Item"_s);
    // The list read on opening and by "&Limpar": printing follows what it listed.
    void executaConsulta() override;

private:
    QString chaveTela_;
    QString item_, descricao_;
};

} // namespace qor
