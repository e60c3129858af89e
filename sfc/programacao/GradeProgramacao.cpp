/*
 * Turns the rows of the programme into grid records and printed lines. LinhaGradeProgramacao
 * stores a row's texts, alerts and cell colours under field names; the columns from
 * ColunasProgramacao show some of those fields, and LinhaImpressaProgramacao later reads the same
 * record back for paper. The field names are therefore the link between screen and report. The
 * remaining functions supply the report's headings and filter line, and the balance and colour
 * legend above the grid.
 */
#include "sfc/programacao/GradeProgramacao.h"

#include "common/base/TextoOps.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qor::sfc {

namespace {

// Shared by the cells and the legend squares, so a colour changed here stays explained on screen.
const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 255, 0);

const QString kCampoQuantidade = u"Quantidade"_s;
const QString kCampoHoras = u"Horas"_s;
const QString kCampoDataInicio = u"DataInicio"_s;
const QString kCampoHoraInicio = u"HoraInicio"_s;
// Filled from the row's flags, not from TextosLinha, so it stays out of kCampos.
const QString kCampoAlertas = u"Alertas"_s;

// The names of the programme's texts (TextosLinha), in their order.
const QStringList kCampos{kCampoOP,           u"Familia"_s,       kCampoProduto,
                          kCampoRevisao,      kCampoDescricao,    kCampoQuantidade,
                          kCampoOperacao,     kCampoHoras,        kCampoDataSugestao,
                          kCampoHoraSugestao, kCampoDataInicio,   kCampoHoraInicio,
                          u"ChaveData"_s,     u"ChaveHora"_s,     u"Sequencia"_s,
                          u"Preparacao"_s,    u"Qualificacao"_s,  u"InicioMinimo"_s};

// The alerts of a printed row: "SD" unmet demand, "OPD" waiting for another subcentre.
QString Alertas(const LinhaProgramacao& l)
{
    // With both flags set the text is "SD OPD", six characters, which fits the seven positions
    // between 88 and the quantity at 95.
    QStringList a;
    if (l.naoAtendida)
        a << u"SD"_s;
    if (l.aguarda)
        a << u"OPD"_s;
    return a.isEmpty() ? QString() : a.join(QLatin1Char(' '));
}

QLabel* Legenda(QWidget* pai, const QString& nome, const QColor& cor)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    // The label has no text to give it a size, so the square's size is fixed here.
    l->setFixedSize(14, 14);
    l->setStyleSheet(u"background-color: %1; border: 1px solid black;"_s.arg(cor.name()));
    return l;
}

QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

} // namespace

// These headings follow the positions in LinhaImpressaProgramacao, so a field moved there must
// move here too. DEMANDA stands over the hours field.
const QString kTitulosRelatorioProgramacao =
    u"NÚMERO OP  PRODUTO          RV                                                        "
    "ALERTAS    QUANTIDADE       DEMANDA  DT/HH SUGESTÃO   DT/HH  INÍCIO  "_s;

// Quantity and hours are text columns because the record holds them already formatted; hence their
// explicit right alignment.
QVector<ColunaConsulta> ColunasProgramacao()
{
    return {ColunaConsulta::texto(u"OP"_s, kCampoOP, AlinEsquerda),
            ColunaConsulta::texto(u"Produto"_s, kCampoProduto, AlinEsquerda),
            ColunaConsulta::texto(u"Descrição"_s, kCampoDescricao, AlinEsquerda),
            ColunaConsulta::texto(u"Quantidade"_s, kCampoQuantidade, AlinDireita),
            ColunaConsulta::texto(u"Operação"_s, kCampoOperacao, AlinEsquerda),
            ColunaConsulta::texto(u"Horas"_s, kCampoHoras, AlinDireita),
            ColunaConsulta::texto(u"Data (Sugestão)"_s, kCampoDataSugestao, AlinCentro),
            ColunaConsulta::texto(u"Hora (Sugestão)"_s, kCampoHoraSugestao, AlinCentro),
            ColunaConsulta::texto(u"Data Início Oper."_s, kCampoDataInicio, AlinCentro),
            ColunaConsulta::texto(u"Hora Início Oper."_s, kCampoHoraInicio, AlinCentro)};
}

LinhaCalculada LinhaGradeProgramacao(const LinhaProgramacao& l)
{
    LinhaCalculada r;
    const QStringList t = TextosLinha(l);
    // Names and texts pair by position: an entry added or moved in TextosLinha needs the same
    // change in kCampos, or later fields take the wrong text. Should the list be shorter, value(i)
    // gives an empty text.
    for (int i = 0; i < kCampos.size(); ++i)
        r.registro.define(kCampos[i], t.value(i));
    r.registro.define(kCampoAlertas, Alertas(l));
    if (l.naoAtendida)
        r.cores.insert(kCampoHoras, kVermelho);
    if (l.aguarda) {
        r.cores.insert(kCampoDataSugestao, kVerde);
        r.cores.insert(kCampoHoraSugestao, kVerde);
    }
    return r;
}

QString LinhaFiltroProgramacao(const ParametrosProgramacao& p)
{
    // The first two digits, then up to four more: "052024" becomes "05/2024".
    const QString periodo = p.periodo.left(2) + QLatin1Char('/') + p.periodo.mid(2, 4);
    // Both labels are ten characters wide, so the period starts at the same place for week and
    // month.
    QString l = (p.tipo == TipoPeriodo::Semana ? u"SEMANA  : "_s : u"MÊS     : "_s) + periodo;
    Coloca(l, 21, u"SUBCENTRO : "_s + p.subcentro);
    Coloca(l, 53, u"ALERTAS: SD - SEM DEMANDA  OPD - OPERAÇÃO DEPENDENTE DE OUTRO SUBCENTRO"_s);
    return l;
}

QStringList LinhaImpressaProgramacao(const Registro& r)
{
    // A record without fields prints no line at all, not a blank one.
    if (r.vazio())
        return {};
    // The quantity and the hours right-aligned in 13, whole however wide: a wider one pushes the
    // rest of the line to the right.
    return {LinhaDeCampos({{1, 0, r.texto(kCampoOP)},
                           {12, 0, r.texto(kCampoProduto)},
                           {29, 0, r.texto(kCampoRevisao)},
                           {32, 0, r.texto(kCampoDescricao).left(55)},
                           {88, 0, r.texto(kCampoAlertas)},
                           {95, 13, r.texto(kCampoQuantidade)},
                           {109, 13, r.texto(kCampoHoras)},
                           {123, 0, r.texto(kCampoDataSugestao)},
                           {134, 0, r.texto(kCampoHoraSugestao)},
                           {140, 0, r.texto(kCampoDataInicio)},
                           {151, 0, r.texto(kCampoHoraInicio)}})};
}

// Returns the value label, owned by the screen, so that the caller can replace its initial "0".
QLabel* CriaSaldoELegenda(QWidget* tela, QVBoxLayout* corpo)
{
    auto* saldo = new QHBoxLayout;
    auto* valor = new QLabel(u"0"_s, tela);
    valor->setObjectName(u"lblSaldoAnterior"_s);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setFrameShape(QFrame::Box);
    // Wide enough for a balance in the millions, plus 12 pixels for the frame.
    valor->setMinimumWidth(tela->fontMetrics().horizontalAdvance(u"0.000.000,00"_s) + 12);
    saldo->addWidget(Rotulo(tela, u"Label2"_s, u"Saldo Anterior"_s));
    saldo->addWidget(valor);
    saldo->addSpacing(24);
    saldo->addWidget(Legenda(tela, u"Shape1"_s, kVerde));
    saldo->addWidget(Rotulo(tela, u"Label3"_s, u"Operações dependentes de outros SBCT"_s));
    saldo->addSpacing(12);
    saldo->addWidget(Legenda(tela, u"xDescritivo"_s, kVermelho));
    saldo->addWidget(Rotulo(tela, u"Label1"_s, u"Demanda não atendida"_s));
    saldo->addStretch();
    // Index 0 puts the row above whatever the layout already holds.
    corpo->insertLayout(0, saldo);
    return valor;
}

} // namespace qor::sfc
