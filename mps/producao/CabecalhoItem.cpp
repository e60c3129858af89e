/*
 * Builds the widgets and column definitions that the order forms have in common. CriaCabecalhoItem
 * creates the code box and the description frame and returns them through its reference
 * parameters. MostraItem writes into those two widgets, so it can run only after they exist.
 * ColunasOrdens is independent of both: its columns find their values by field name, so a query
 * feeding the list must alias its fields to the same names, as SqlOPsGeradas does.
 */
#include "mps/producao/CabecalhoItem.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Only the first four characters count: "0830" and "083015" both give "08:30". Anything shorter,
// such as "830" or an empty field, gives an empty text instead of a wrong time.
QString Hora(const QString& hora)
{
    const QString h = hora.left(4);
    return h.size() == 4 ? h.left(2) + QLatin1Char(':') + h.mid(2) : QString();
}

} // namespace

QLabel* MolduraFixa(QWidget* pai, const QString& nome, int largura)
{
    QLabel* l = CriaMoldura(pai, nome, largura);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

void CriaCabecalhoItem(QWidget* tela, QGridLayout* g, QLineEdit*& txtProduto, QLabel*& lblDescricaoProduto,
                       int colunas)
{
    g->addWidget(new QLabel(u"Código do Item"_s, tela), 0, 0);
    txtProduto = CriaCaixaTexto(tela, u"txtProduto"_s, 16);
    txtProduto->setReadOnly(true);
    txtProduto->setFocusPolicy(Qt::NoFocus);
    // Room for 17 wide letters plus 12 pixels, so a full code of 16 characters shows without
    // scrolling.
    txtProduto->setFixedWidth(tela->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('X'))) + 12);
    g->addWidget(txtProduto, 0, 1, Qt::AlignLeft);
    lblDescricaoProduto = MolduraFixa(tela, u"lblDescriçãoProduto"_s, 30);
    g->addWidget(lblDescricaoProduto, 0, 2, 1, colunas, Qt::AlignLeft);
}

void MostraItem(QLineEdit* txtProduto, QLabel* lblDescricaoProduto, const QString& item, const QString& descricao)
{
    QString i = item;
    txtProduto->setText(Pad(TiraApostrofo(i), 16));
    lblDescricaoProduto->setText(SemBrancosFim(descricao));
}

QVector<ColunaConsulta> ColunasOrdens(bool comItem)
{
    QVector<ColunaConsulta> r{ColunaConsulta::texto(u"OP"_s, kCampoOP)};
    if (comItem)
        r << ColunaConsulta::texto(u"Código do Item"_s, u"COD_ITEM"_s);
    r << ColunaConsulta::data(u"Data Início"_s, kCampoInicio).ordenadaPeloValor()
      << ColunaConsulta::texto(u"Hora Início"_s, kCampoHoraInicio, AlinCentro)
             .texto([](const LinhaConsulta& l) -> QString { return Hora(l.texto(kCampoHoraInicio)); })
             .ordenadaPeloValor()
      << ColunaConsulta::data(u"Necessidade"_s, u"DATA_NEC"_s).ordenadaPeloValor()
      << ColunaConsulta::numero(u"Qtd. a Produzir"_s, u"QTD_FABRICAR"_s, 3).ordenadaPeloValor()
      << ColunaConsulta::texto(u"Rev. Item"_s, u"REVISAO"_s, AlinCentro)
      << ColunaConsulta::texto(u"Aplicação"_s, u"APLICACAO"_s);
    return r;
}

} // namespace qor
