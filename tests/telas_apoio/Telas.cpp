#include "telas_apoio/Telas.h"
#include "telas_apoio/AjusteCaixas.h"
#include "telas_apoio/AjusteNumeros.h"
#include "telas_apoio/AjusteColunas.h"

#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/formas/frmGridConFun.h"
#include "common/formas/frmSobre.h"
#include "common/formas/frmTabAmb.h"
#include "common/formas/frmTabExpGrid.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/ModConexao.h"
#include "launcher/MDIMainLog.h"
#include "launcher/frmAltSen.h"
#include "launcher/frmConfiguracao.h"
#include "mps/compras/frmConMPSOC.h"
#include "mps/compras/frmMovMPSOcpc.h"
#include "crp/eventos/frmConCPREsV.h"
#include "slp/planejamento/frmConSLPRC.h"
#include "crp/eventos/frmConCPREveD.h"
#include "crp/eventos/frmConCPREveO.h"
#include "crp/eventos/frmConCPREveX.h"
#include "crp/ocupacao/OcupacaoMrp.h"
#include "crp/ocupacao/frmMovCPRItend.h"
#include "crp/ocupacao/frmMovCPROcupacao.h"
#include "mps/compras/frmMovMPSRC.h"
#include "mps/estoque/EstoqueItem.h"
#include "mps/estoque/frmConMPSEst.h"
#include "mps/estoque/frmConMPSPV.h"
#include "mps/estoque/frmConMPSSub.h"
#include "mps/estoque/frmGridLogItem.h"
#include "mps/estoque/frmMovMPSPvFx.h"
#include "mps/estoque/frmMovMPSPva.h"
#include "mps/estoque/frmTabConPi.h"
#include "mps/msv/frmMovMPSCad.h"
#include "mps/msv/frmMovMPSCdd.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridSel.h"
#include "mps/previsao/frmMovMPSAju.h"
#include "mps/previsao/frmMovMPSCai.h"
#include "common/ocupacao/frmGridSele.h"
#include "mps/consultas/frmConMPSOcupacao.h"
#include "common/ocupacao/frmMovMPSItend.h"
#include "common/ocupacao/frmMovMPSPsub.h"
#include "common/ocupacao/frmMovMPSTurnos.h"
#include "mps/producao/frmGridAplicacao.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "mps/producao/frmConMPSAlo.h"
#include "mps/producao/frmMovMPSAdd.h"
#include "mps/producao/frmMovMPSOpFx.h"
#include "mps/producao/frmMovMPSOpsA.h"
#include "mps/producao/frmMovMPSOpsf.h"
#include "platform/Db.h"
#include "platform/Mensagens.h"
#include "programs/qorgera/CatalogoMenus.h"
#include "programs/qormps/MenuQorMps.h"
#include "programs/qorslp/MenuQorSlP.h"
#include "tools/gerador/Gerador.h"
#include "sfc/acompanhamento/ResumoOrdens.h"
#include "sfc/acompanhamento/frmConPGraf.h"
#include "sfc/acompanhamento/frmConsOp.h"
#include "sfc/acompanhamento/frmMovSFCPoa.h"
#include "sfc/acompanhamento/frmMovSFCPoc.h"
#include "sfc/manutencao/frmDetalheOP.h"
#include "sfc/manutencao/frmGridSel1.h"
#include "sfc/manutencao/frmMovSFCAnO.h"
#include "sfc/manutencao/frmMovSFCOPq.h"
#include "sfc/programacao/frmMovSFCOpfo.h"
#include "sfc/tabelas/frmMovSFCCopiaTurnos.h"
#include "sfc/tabelas/frmMovSFCSesE.h"
#include "sfc/tabelas/frmMovSFCSesI.h"
#include "tab/autorizacao/ModAutorizacoes.h"
#include "tab/autorizacao/frmTabPerCop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QKeyEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace qor::telas {

bool DeOutraJanela(const QWidget* w, const QWidget* tela)
{
    for (const QWidget* p = w; p && p != tela; p = p->parentWidget())
        if (p->isWindow())
            return true;
    return false;
}

bool DentroDeEditor(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

namespace {

const QString kConexao = u"TELAS.INI"_s;

QString Descreve(const QWidget* w)
{
    QString texto;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        texto = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        texto = l->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        texto = e->inputMask().isEmpty() ? u"max %1"_s.arg(e->maxLength()) : e->inputMask();
    return u"%1 (%2 \"%3\")"_s.arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), texto);
}

// The part of a control its parents let show (scrolled areas show the rest on demand).
bool Cortado(const QWidget* w, const QWidget* tela)
{
    QRect r = w->rect();
    const QWidget* filho = w;
    for (const QWidget* p = w->parentWidget(); p; filho = p, p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return false;
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); a && a->viewport() == p)
            return false;
        r = QRect(filho->mapTo(p, r.topLeft()), r.size());
        if (!p->rect().contains(r))
            return true;
        if (p == tela)
            break;
    }
    return false;
}

} // namespace

// The first empty pair of date filters gets a period as a user would type it: from today to
// eight weeks ahead (a lone date: today); further date filters stay empty (no limit), unless the
// form says its dates are optional limits, when all stay empty.
void PreencheDatas(QWidget* form)
{
    if (form->property("qorDatasOpcionais").toBool())
        return;
    QList<QLineEdit*> datas;
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->isVisible() && e->inputMask().startsWith(QLatin1String("00/00/0000")))
            datas << e;
    for (int n = 0; n < std::min<int>(2, datas.size()); ++n) {
        QString digitos = datas[n]->text();
        digitos.remove(QRegularExpression(u"[^0-9]"_s));
        if (digitos.isEmpty())
            datas[n]->setText((n == 0 ? QDate::currentDate() : QDate::currentDate().addDays(56)).toString(u"dd/MM/yyyy"_s));
    }
}

namespace {

// The first value of a statement's first column, trimmed ("" when it has no row).
QString Primeiro(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

QString Dia(int dias) { return QDate::currentDate().addDays(dias).toString(u"dd/MM/yyyy"_s); }
QString Aaaammdd(int dias) { return QDate::currentDate().addDays(dias).toString(u"yyyyMMdd"_s); }

// The demand of a subcentre over the coming ten weeks, every work centre.
OrigemDemanda OrigemDemandaDemo()
{
    return {u"TORNO-01"_s,
            [] { return ocupacao::Filtros{Aaaammdd(0), Aaaammdd(69), QString(), u"ZZZZZZZZZZZZZZZ"_s}; },
            u"1.1-. Analise Ocupação"_s, true};
}

// An item's description, trimmed (empty when there is no item row).
QString DescricaoDoItem(Contexto& c, const QString& produto)
{
    auto rs = c.bd().consulta(u"SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = "_s +
                              SqlTexto(produto, 16));
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

// The MRP analysis over the coming ten weeks, every work centre.
ocupacao::Filtros FiltrosMrpDemo()
{
    return {Aaaammdd(0), Aaaammdd(69), QString(), u"ZZZZZZZZZZZZZZZ"_s};
}

// The subcentre with the most MRP routing demand in the coming ten weeks (padded to 15).
QString SubcentroMrpDemo(Contexto& c)
{
    return Pad(Primeiro(c, u"SELECT SUBCENTRO FROM DEMANDAMRP WHERE LOTE_PROD <> 0 AND PERIODO >= '%1'"
                                          " AND PERIODO <= '%2' GROUP BY SUBCENTRO ORDER BY COUNT(*) DESC, SUBCENTRO"_s
                                .arg(Aaaammdd(0), Aaaammdd(69))),
               15);
}

// The items list of that subcentre as the MRP analysis' pop-up configures it.
OrigemDemanda OrigemDemandaMrpDemo(Contexto& c)
{
    return frmMovCPROcupacao::origemItens(SubcentroMrpDemo(c), [] { return FiltrosMrpDemo(); });
}

// The semester's month of the bottleneck lathe: next month, every work centre.
semestre::MesDoSubcentro MesDemo()
{
    const QDate hoje = QDate::currentDate();
    return semestre::MesDaLinha(u"TORNO-01"_s,
                                QDate(hoje.year(), hoje.month(), 1).addMonths(1).toString(u"yyyyMMdd"_s),
                                u"120,50"_s, QString(), semestre::kCentroFinal);
}

// The first open delivery planned in the coming ten weeks with demand on the bottleneck lathe
// whose operation there has alternatives in its routing (what the drill-down from the items of
// the subcentre reaches).
ocupacao::ChaveEntrega EntregaComAlternativasDemo(Contexto& c)
{
    auto rs = c.bd().consulta(
        u"SELECT M.AMSET_APLICACAO, M.AMSET_ENTRE_CONT, M.AMSET_PRIORIDADE, M.AMSET_PRODUTO, M.AMSET_REV"
                       " FROM VNDAMSET M, DEMANDAMSV D WHERE M.AMSET_FLAGS NOT IN ('F', 'E') AND M.AMSET_ENTREG_PREV BETWEEN '"_s +
        Aaaammdd(0) + u"' AND '"_s + Aaaammdd(69) +
        u"' AND D.CODIGOEMP = M.AMSET_EMPRESA AND D.CODIGOUNIDADE = M.AMSET_UNIDADE"
                       " AND D.APLICACAO = M.AMSET_APLICACAO AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV"
                       " AND D.PERIODO = M.AMSET_ENTRE_CONT AND D.SUBCENTRO = 'TORNO-01' AND EXISTS (SELECT 1 FROM ENGAFOSC F"
                       " WHERE F.AFOSC_COD_ITEM = D.PRODUTO AND F.AFOSC_REV_ITEM = D.REVISAO AND F.AFOSC_OPERACAO = D.OPERACAO"
                       " AND F.AFOSC_PRIO_SCT <> '00') ORDER BY M.AMSET_ENTREG_PREV, M.AMSET_PRODUTO"_s);
    if (rs.eof())
        return {c.gEmpresa, c.gUnidade, QString(), QString(), QString(), QString(), QString()};
    return {c.gEmpresa, c.gUnidade, rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4)};
}

// What a user types into a form's filters before the first query where the form needs more than
// a period from today: the code a form requires (the one with the most rows, as a planner would
// pick it from the F2 list), or another period where the form's rows lie.
struct Preenchimento {
    const char* form;
    const char* caixa;
    std::function<QString(Contexto&)> valor;
    bool enter = false; // Enter in the box after typing (its check enables "&Consultar")
};

// Application, product and contractual date ("DD/MM/YYYY") of the open delivery whose events
// reach deepest.
QString EntregaMaisProfunda(Contexto& c, int campo)
{
    auto rs = c.bd().consulta(u"SELECT AEVEN_APLICACAO, AEVEN_PRODUTO, AEVEN_DAT_ENT_P FROM PLNAEVEN"
                                             " WHERE AEVEN_DAT_ENT_P >= '%1' AND AEVEN_QTD_BRUTA > 0 GROUP BY AEVEN_APLICACAO,"
                                             " AEVEN_PRODUTO, AEVEN_REV_PRODUTO, AEVEN_DAT_ENT_P"
                                             " ORDER BY MAX(AEVEN_NIVEL) DESC, 3, 2, 1"_s
                                  .arg(Aaaammdd(0)));
    if (rs.eof())
        return {};
    const QString v = rs.texto(campo).trimmed();
    return campo == 2 ? v.mid(6, 2) + QLatin1Char('/') + v.mid(4, 2) + QLatin1Char('/') + v.left(4) : v;
}

// The current week as the programming screen takes it ("WWYYYY").
QString SemanaAtual()
{
    int ano = 0;
    const int semana = QDate::currentDate().weekNumber(&ano);
    return u"%1%2"_s.arg(semana, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

// A period of two weeks from today inside one year (the daily plan refuses a period that spans
// two): cut at the year's end, or the first two weeks of the next year when less than a week is
// left of this one. `ponta` 0 gives the initial date, 1 the final one ("DD/MM/YYYY").
QString PeriodoNoAno(int ponta)
{
    QDate ini = QDate::currentDate();
    QDate fim = ini.addDays(13);
    if (fim.year() != ini.year()) {
        fim = QDate(ini.year(), 12, 31);
        if (ini.daysTo(fim) < 6) {
            ini = fim.addDays(1);
            fim = ini.addDays(13);
        }
    }
    return (ponta == 0 ? ini : fim).toString(u"dd/MM/yyyy"_s);
}

const QList<Preenchimento>& Preenchimentos()
{
    // The subcentre with the most routing demand of the next eight weeks.
    static const auto subcentroDaDemanda = [](Contexto& c) {
        return Primeiro(c, u"SELECT SUBCENTRO FROM DEMANDAMSV WHERE PERIODO >= '%1' AND PERIODO <= '%2'"
                                          " GROUP BY SUBCENTRO ORDER BY COUNT(*) DESC, SUBCENTRO"_s
                               .arg(Aaaammdd(0), Aaaammdd(56)));
    };
    static const auto subcentroComCapacidade = [](Contexto& c) {
        return Primeiro(c, u"SELECT MIN(ACCMO_RECURSO) FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT'"_s);
    };
    static const QList<Preenchimento> lista{
        {"frmMovMPSMps", "txtSubCentro", subcentroDaDemanda},
        {"frmMovMPSCmo", "txtSubCentro", subcentroComCapacidade},
        {"frmMovMPSCmp", "txtSubCentro", subcentroComCapacidade},
        {"frmMovMPSSpr", "txtSubCentro", subcentroDaDemanda},
        {"frmMovMPSCdc", "txtAplicação",
         [](Contexto& c) {
             return Primeiro(c, u"SELECT AMSET_APLICACAO FROM VNDAMSET GROUP BY AMSET_APLICACAO"
                                               " ORDER BY COUNT(*) DESC, AMSET_APLICACAO"_s);
         }},
        // The sales families' deliveries planned in the coming quarter (both dates are required).
        {"frmMovMPSFai", "txtEntregaInicial", [](Contexto&) { return Dia(0); }},
        {"frmMovMPSFai", "txtEntregaFinal", [](Contexto&) { return Dia(91); }},
        // The demo's non-critical deliveries are its earliest open ones, overdue: from a quarter ago.
        {"frmConMPSEic", "txtEntregaInicial", [](Contexto&) { return Dia(-91); }},
        // Deliveries mostly delivered lie in the past quarter.
        {"frmMovMPSCdf", "txtInicial", [](Contexto&) { return Dia(-91); }},
        {"frmMovMPSCdf", "txtFinal", [](Contexto&) { return Dia(0); }},
        {"frmMovMPSCdf", "txtPercAceite", [](Contexto&) { return u"20"_s; }},
        // The programme of this week on the subcentre with the most operations to program in it.
        // The plan by day over the coming two weeks, inside one year.
        {"frmMovSFCPxd", "txtDataInicial", [](Contexto&) { return PeriodoNoAno(0); }},
        {"frmMovSFCPxd", "txtDataFinal", [](Contexto&) { return PeriodoNoAno(1); }},
        {"frmMovSFCSfo", "txtPeriodoIni", [](Contexto&) { return SemanaAtual(); }},
        {"frmMovSFCSfo", "txtSubCentro",
         [](Contexto& c) {
             const QDate hoje = QDate::currentDate();
             const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
             return Primeiro(c, u"SELECT AOPFO_SUBCENTRO FROM CPRAOPFO, CPRAOPSF, CPRASQPR"
                                               " WHERE AOPFO_DATA_INI >= '%1' AND AOPFO_DATA_INI <= '%2'"
                                               " AND AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE"
                                               " AND AOPSF_NUM_OP = AOPFO_NUM_OP AND AOPSF_DATA_EFET = '00000000'"
                                               " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                                               " AND ASQPR_SUBCENTRO = AOPFO_SUBCENTRO AND ASQPR_COD_ITEM = AOPSF_COD_ITEM"
                                               " GROUP BY AOPFO_SUBCENTRO ORDER BY COUNT(*) DESC, AOPFO_SUBCENTRO"_s
                                    .arg(segunda.toString(u"yyyyMMdd"_s),
                                         segunda.addDays(6).toString(u"yyyyMMdd"_s)));
         },
         true},
        // This week's capacity of the sequenced subcentre whose machines have the most shift rows in it.
        {"frmMovSFCCmo", "txtPeriodoIni", [](Contexto&) { return SemanaAtual(); }, true},
        {"frmMovSFCCmo", "txtSubCentro",
         [](Contexto& c) {
             const QDate hoje = QDate::currentDate();
             const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
             return Primeiro(c, u"SELECT M.ACCTR_SUB_CENTRO FROM CPRACCTR M, CPRACTCT T WHERE T.ACTCT_MAQUINA"
                                               " = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI >= '%1' AND T.ACTCT_DATA_INI <= '%2'"
                                               " AND M.ACCTR_SUB_CENTRO IN (SELECT ASQPR_SUBCENTRO FROM CPRASQPR)"
                                               " GROUP BY M.ACCTR_SUB_CENTRO ORDER BY COUNT(*) DESC, M.ACCTR_SUB_CENTRO"_s
                                    .arg(segunda.toString(u"yyyyMMdd"_s),
                                         segunda.addDays(6).toString(u"yyyyMMdd"_s)));
         },
         true},
        // The setup times of the subcentre with the most rows the grid lists.
        {"frmMovSFCSes", "txtSubcentro",
         [](Contexto& c) {
             return Primeiro(c, u"SELECT S.Subcentro FROM SeqEntreProduto S, VIEWQUAL Q WHERE Q.EMPRESA = "
                                               "S.CodigoEmp AND Q.QUAL = S.Qualificacao GROUP BY S.Subcentro"
                                               " ORDER BY COUNT(*) DESC, S.Subcentro"_s);
         },
         true},
        // This month's shifts of the subcentre with a production sequence whose machines have the
        // most shift rows in it.
        {"frmMovSFCTurnos", "txtPeriodoIni",
         [](Contexto&) { return QDate::currentDate().toString(u"MM/yyyy"_s); }, true},
        {"frmMovSFCTurnos", "txtSubCentro",
         [](Contexto& c) {
             const QString mes = QDate::currentDate().toString(u"yyyyMM"_s);
             return Primeiro(c, u"SELECT M.ACCTR_SUB_CENTRO FROM CPRACCTR M, CPRACTCT T WHERE T.ACTCT_MAQUINA"
                                               " = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI >= '%1' AND T.ACTCT_DATA_INI <="
                                               " '%2' AND M.ACCTR_SUB_CENTRO IN (SELECT ASQPR_SUBCENTRO FROM CPRASQPR)"
                                               " GROUP BY M.ACCTR_SUB_CENTRO ORDER BY COUNT(*) DESC, M.ACCTR_SUB_CENTRO"_s
                                    .arg(mes + u"01"_s, mes + u"31"_s));
         },
         true},
        // The stock coverage of the month with the most products sold in a sales family.
        {"frmConMPSCob", "txtDataInicial",
         [](Contexto& c) {
             return Primeiro(c, u"SELECT SUBSTR(ANO_MES, 5, 2) || '/' || SUBSTR(ANO_MES, 1, 4) FROM VIEWMPSMSVMES"
                                               " WHERE PRODUTO IN (SELECT ADFIT_COD_ITEM FROM VNDADFIT)"
                                               " GROUP BY ANO_MES ORDER BY COUNT(*) DESC, ANO_MES"_s);
         }},
        // The fulfilment of this month's forecast sales.
        {"frmConMPSAte", "txtDataInicial", [](Contexto&) { return QDate::currentDate().toString(u"MM/yyyy"_s); }},
        // The analytic demand of the product with MSV deliveries whose released structure has
        // the most components (Enter proposes that revision).
        {"frmMovMPSAdI", "txtCódigoItem",
         [](Contexto& c) {
             return Primeiro(c, u"SELECT AESTE_COD_PRODUTO FROM ENGAESTE, ENGAITDT WHERE AITDT_COD_ITEM ="
                                               " AESTE_COD_PRODUTO AND AITDT_RV_LIB = AESTE_REV_PRODUTO AND AESTE_COD_PRODUTO IN"
                                               " (SELECT AMSET_PRODUTO FROM VNDAMSET) GROUP BY AESTE_COD_PRODUTO"
                                               " ORDER BY COUNT(*) DESC, AESTE_COD_PRODUTO"_s);
         },
         true},
        // The simulation from this month on, six months.
        {"frmMovMPSAds", "txtEntregaInicial",
         [](Contexto&) { return QDate::currentDate().toString(u"MM/yyyy"_s); }},
        {"frmMovMPSAds", "txtEntregaFinal",
         [](Contexto&) { return QDate::currentDate().addMonths(5).toString(u"MM/yyyy"_s); }},
        // The calendar distribution of this month.
        {"frmConMPSCat", "txtEntregaInicial",
         [](Contexto&) { return QDate::currentDate().toString(u"MM/yyyy"_s); }},
        // The semester occupation starts at the month after today's.
        {"frmConMPSOcupacao", "txtEntregaInicial",
         [](Contexto&) { return QDate::currentDate().addMonths(1).toString(u"MM/yyyy"_s); }},
        // The production and shipping position of this year.
        {"frmConMPSPro", "txtEntregaInicial", [](Contexto&) { return QString::number(QDate::currentDate().year()); }},
        // The yearly performance of the orders of this year; the production summary of this week.
        {"frmConSFCOpr", "txtEntregaInicial", [](Contexto&) { return QString::number(QDate::currentDate().year()); }},
        {"frmMovSFCRps", "txtPeriodoIni", [](Contexto&) { return SemanaAtual(); }, true},
        // The structure comparisons of the open delivery whose events reach deepest (Enter on
        // the item proposes its revision, on the date the delivery's quantity).
        {"frmConMPSSum", "txtCódigoItem", [](Contexto& c) { return EntregaMaisProfunda(c, 1); }, true},
        {"frmConMPSSum", "txtAplicação", [](Contexto& c) { return EntregaMaisProfunda(c, 0); }},
        {"frmConMPSSum", "txtDataCont", [](Contexto& c) { return EntregaMaisProfunda(c, 2); }, true},
        {"frmConMPSSuT", "txtCódigoItem", [](Contexto& c) { return EntregaMaisProfunda(c, 1); }, true},
        {"frmConMPSSuT", "txtAplicação", [](Contexto& c) { return EntregaMaisProfunda(c, 0); }},
        {"frmConMPSSuT", "txtDataCont", [](Contexto& c) { return EntregaMaisProfunda(c, 2); }, true},
    };
    return lista;
}

void PreencheFiltros(Contexto& c, QWidget* form)
{
    for (const Preenchimento& p : Preenchimentos()) {
        if (form->objectName() != QLatin1String(p.form))
            continue;
        auto* e = form->findChild<QLineEdit*>(QString::fromUtf8(p.caixa));
        if (!e)
            continue;
        // As a user types: into the box with the focus (its focus steps may clear it).
        if (p.enter) {
            e->setFocus();
            Processa();
        }
        e->setText(p.valor(c));
        if (p.enter) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(e, &k);
            Processa();
        }
    }
}

} // namespace

void Processa(int vezes)
{
    for (int i = 0; i < vezes; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

CaixasRespondidas::CaixasRespondidas()
{
    plat::defineRespondedor([this](const plat::PedidoMensagem& p) {
        textos << p.texto;
        return p.padrao;
    });
}

CaixasRespondidas::~CaixasRespondidas() { plat::defineRespondedor({}); }

void PlantaDemo::preparaPasta()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    pasta_ = dir_.path();
    qputenv("TMPDIR", pasta_.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", pasta_.toLocal8Bit());
}

PlantaDemo::PlantaDemo(const QString& tipoBanco, const QString& stringConexao)
{
    preparaPasta();
    gerador::EscreveArquivoConexao(pasta_, kConexao, tipoBanco, stringConexao);
}

PlantaDemo::PlantaDemo()
{
    preparaPasta();
    banco_ = QDir(pasta_).filePath(u"demo.db"_s);
    gerador::Opcoes o;
    o.arquivoBanco = banco_;
    o.escala = 1;
    o.recriar = true;
    o.pastaDemo = pasta_;
    // The function catalogue as the demo has it (the about boxes' registration of every menu).
    o.catalogo = CatalogoDosMenus();
    gerador::GeraPlanta(o);
    gerador::EscreveArquivoConexao(pasta_, kConexao, banco_);
}

std::unique_ptr<Contexto> PlantaDemo::contexto(const ProgramaInfo& info) const
{
    auto c = std::make_unique<Contexto>();
    c->programa = info;
    c->pastaPrograma = pasta_;
    const ArquivoConexao a = LeArquivoConexao(QDir(pasta_).filePath(kConexao));
    c->gTipoBanco = a.tipoBanco;
    c->gStringConexao = a.stringConexao;
    c->gSepDecimal = a.sepDecimal;
    c->gArquivoConexao = Pad(kConexao, 20);
    c->gEmpresa = u"01"_s;
    c->gMatricula = Pad(u"DEMO"_s, 15);
    c->gSenha = QString::fromLatin1(gerador::kSenhaDemo);
    c->gBancoDados = plat::BancoDados::abre(c->gStringConexao);
    if (!CarregaParametros(*c))
        throw std::runtime_error("demo user refused");
    return c;
}

std::unique_ptr<JanelaPrincipal> AbreJanela(Contexto& c, const DefinicaoPrograma& def)
{
    auto j = std::make_unique<JanelaPrincipal>(c, def);
    j->showMaximized();
    Processa();
    j->activateWindow();
    Processa();
    return j;
}

QList<EntradaMenu> EntradasComForm(const DefinicaoPrograma& def)
{
    QList<EntradaMenu> r;
    QStringList vistos;
    for (const EntradaMenu& e : def.menu)
        if ((e.acao == AcaoMenu::Padrao || e.acao == AcaoMenu::Barra) && def.forms.tem(e.alvo) && !vistos.contains(e.alvo)) {
            vistos << e.alvo;
            r << e;
        }
    return r;
}

namespace {

// The box a declared pair's second box goes on from (empty for any other control).
QWidget* PrimeiraDoPar(const QWidget* w, const QWidget* tela)
{
    const QString nome = w->property("qorAoLadoDe").toString();
    return nome.isEmpty() ? nullptr : tela->findChild<QWidget*>(nome);
}

// The second box of a from/to pair on the row of its first box, starting a few characters after
// the end of the first box (of the widest first box when the pairs of a column stand one under
// the other).
QStringList ParesSeparados(QWidget* tela)
{
    QStringList r;
    QList<std::pair<QWidget*, QWidget*>> pares;
    for (QWidget* w : tela->findChildren<QWidget*>())
        if (QWidget* a = PrimeiraDoPar(w, tela); a && !DeOutraJanela(w, tela) && w->isVisibleTo(tela) && a->isVisibleTo(tela))
            pares.append(std::make_pair(a, w));
    const auto em = [tela](const QWidget* w) { return QRect(w->mapTo(tela, QPoint()), w->size()); };
    for (const auto& [a, b] : pares) {
        const QRect ra = em(a), rb = em(b);
        int fim = ra.right();
        for (const auto& outro : pares)
            if (em(outro.first).left() == ra.left())
                fim = std::max(fim, em(outro.first).right());
        const int folga = 6 * b->fontMetrics().averageCharWidth();
        if (rb.center().y() < ra.top() || rb.center().y() > ra.bottom())
            r << u"%1: not on the row of %2"_s.arg(Descreve(b), Descreve(a));
        else if (rb.left() <= ra.right() || rb.left() - fim > folga)
            r << u"%1: starts %2 px after the end of %3, at most %4"_s
                     .arg(Descreve(b)).arg(rb.left() - fim).arg(Descreve(a)).arg(folga);
    }
    return r;
}

} // namespace

QStringList ProblemasDeAjuste(QWidget* tela)
{
    QStringList r = ParesSeparados(tela);
    r << ProblemasDeNumeros(tela);
    r << ProblemasDeColunas(tela);
    r << ProblemasDeCaixas(tela);
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (DeOutraJanela(w, tela) || !w->isVisibleTo(tela) || DentroDeEditor(w))
            continue;
        if (Cortado(w, tela))
            r << u"%1: cut off by its window"_s.arg(Descreve(w));
        const int precisa = LarguraNecessaria(w);
        if (precisa <= 0)
            continue;
        if (w->width() < precisa)
            r << u"%1: %2 px wide, needs %3"_s.arg(Descreve(w)).arg(w->width()).arg(precisa);
        const int altura = QFontMetrics(w->font()).height();
        if (w->height() < altura)
            r << u"%1: %2 px high, its font %3"_s.arg(Descreve(w)).arg(w->height()).arg(altura);
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->buddy()->isVisibleTo(tela)) {
            const QRect a(l->mapTo(tela, QPoint()), l->size());
            const QRect b(l->buddy()->mapTo(tela, QPoint()), l->buddy()->size());
            const bool lado = a.bottom() >= b.top() && a.top() <= b.bottom() && b.left() >= a.right() - 2 &&
                              b.left() - a.right() <= 200;
            const bool acima = a.right() >= b.left() && a.left() <= b.right() && b.top() >= a.bottom() - 2 &&
                               b.top() - a.bottom() <= 12;
            if (!lado && !acima)
                r << u"%1: %2 px away from its field"_s.arg(Descreve(w)).arg(b.left() - a.right());
        }
    }
    return r;
}

QPushButton* PreparaConsulta(Contexto& c, QWidget* form, bool comDatas)
{
    // A form whose "&Consultar" waits for a checked field gets it first; a form without one
    // (a table form) shows its rows once its key is accepted.
    PreencheFiltros(c, form);
    auto* consultar = form->findChild<QPushButton*>(u"cmdConsultar"_s);
    if (!consultar || !consultar->isVisible())
        return nullptr;
    if (comDatas)
        PreencheDatas(form);
    return consultar->isEnabled() ? consultar : nullptr;
}

bool Consulta(Contexto& c, QWidget* form)
{
    QPushButton* consultar = PreparaConsulta(c, form);
    if (!consultar)
        return false;
    consultar->click();
    Processa(5);
    return true;
}

QString ProblemaDePosicao(QMdiArea* area, QMdiSubWindow* sub)
{
    const QRect espaco = area->viewport()->rect();
    const QRect g = sub->geometry();
    if (espaco.contains(g))
        return {};
    return u"%1 at (%2, %3) size %4 x %5, outside the workspace of %6 x %7"_s
        .arg(sub->widget() ? sub->widget()->objectName() : QString())
        .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(espaco.width()).arg(espaco.height());
}

namespace {

// The first unfirmed forecast row of the demo plant, as the maintenance list hands it over.
ItemSelecao PrevisaoDemo(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT PRODUTO, AITCD_DESCRICAO, PERIODO FROM DEMANDAMPS, ENGAITCD"
                                             " WHERE FIRME = 'N' AND AITCD_COD_ITEM = PRODUTO ORDER BY 1, 3"_s);
    if (rs.eof())
        return {};
    return {rs.texto(0), rs.texto(1).trimmed(), DataTela(rs.texto(2).trimmed())};
}

// The item of the demo's sales order with an instalment in every status.
QString ItemDemoVendas(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT APEIT_COD_ITEM FROM VNDAPEIT WHERE APEIT_PEDIDO = '9000000001'"
                                             " AND APEIT_LINHA = '01'"_s);
    return rs.eof() ? QString() : rs.texto(0);
}

} // namespace

namespace {

OperacaoProgramada OperacaoProgramadaDemo(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPFO_OPERACAO, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_SUBCENTRO"
        " FROM CPRAOPSF, CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE"
        " AND AOPFO_NUM_OP = AOPSF_NUM_OP AND AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_ENC = '00000000'"
        " AND AOPSF_DATA_TER = '00000000' ORDER BY AOPSF_NUM_OP, AOPFO_OPERACAO"_s);
    if (rs.eof())
        return {};
    const QString hora = rs.texto(5);
    return {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3),
            QDate::fromString(rs.texto(4).trimmed(), u"yyyyMMdd"_s).toString(u"dd/MM/yyyy"_s),
            hora.left(2) + QLatin1Char(':') + hora.mid(2, 2), rs.texto(6)};
}

QString OrdemComMaisAlocacoesDemo(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT AALOC_NUM_OP FROM ADMAALOC GROUP BY AALOC_NUM_OP"
                                             " ORDER BY COUNT(*) DESC, AALOC_NUM_OP"_s);
    return rs.eof() ? QString() : rs.texto(0);
}

// A structure form on the first demo root event with children that has documents, as have
// some of its children.
template <typename F>
QWidget* EstruturaDoEventoDemo(Contexto& c)
{
    auto* f = new F(c);
    auto rs = c.bd().consulta(u"SELECT MIN(E.AEVEN_NUM_EVENTO) FROM PLNAEVEN E WHERE E.AEVEN_P_SUPERIOR = '0000000000' AND E.AEVEN_P_INFERIOR <> 0"
        " AND EXISTS (SELECT 1 FROM PLNAEVOR WHERE AEVOR_NUM_EVENTO = E.AEVEN_NUM_EVENTO)"
        " AND EXISTS (SELECT 1 FROM PLNAEVOR, PLNAEVEN F WHERE F.AEVEN_P_SUPERIOR = E.AEVEN_NUM_EVENTO"
        " AND AEVOR_NUM_EVENTO = F.AEVEN_NUM_EVENTO)"_s);
    if (!rs.eof())
        f->defineEvento(rs.texto(0), u"frmConCPREve"_s);
    return f;
}

// The open, not released order with most allocation lines, as the order list hands it over.
OrdemQuantidade OrdemAbertaDemo(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO, AOPSF_QTD_FABRICAR FROM CPRAOPSF, ENGAITCD"
        " WHERE AITCD_COD_ITEM = AOPSF_COD_ITEM AND AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_ENC = '00000000'"
        " AND AOPSF_DATA_TER = '00000000' ORDER BY (SELECT COUNT(*) FROM ADMAALOC WHERE AALOC_EMPRESA = AOPSF_EMPRESA"
        " AND AALOC_UNIDADE = AOPSF_UNIDADE AND AALOC_NUM_OP = AOPSF_NUM_OP) DESC, AOPSF_NUM_OP"_s);
    if (rs.eof())
        return {};
    return {rs.texto(0), rs.texto(1), rs.texto(2).trimmed(), rs.campo(3).toDouble()};
}

// The chart as a user opens it from a form: the form's query over every order (prepara first
// sets its options), then its chart button or a double-click on the first row of the group
// with most rows; colunas: then the bar view. The form lives as long as the chart.
template <typename Form>
QWidget* GraficoDoForm(Contexto& c, const std::function<void(Form&)>& prepara, const QString& grupo, bool colunas)
{
    auto* f = new Form(c);
    f->show();
    prepara(*f);
    f->template findChild<QPushButton*>(u"cmdConsultar"_s)->click();
    Processa(5);
    if (grupo.isEmpty()) {
        f->cmdGrafPos()->click();
    } else {
        // The first row of the group with most rows.
        QHash<QString, int> linhas;
        int escolhida = 0, maior = 0;
        for (int l = 1; l < f->grdconsulta()->linhas(); ++l) {
            const QString g = f->grdconsulta()->registro(l).texto(grupo);
            if (g.trimmed().isEmpty())
                continue;
            if (++linhas[g] > maior) {
                maior = linhas[g];
                escolhida = l - maior + 1;
            }
        }
        Q_EMIT f->grdconsulta()->duploClique(escolhida, 0);
    }
    Processa();
    f->hide();
    sfc::frmConPGraf* g = sfc::frmConPGraf::aberta();
    if (!g) {
        delete f;
        throw std::runtime_error("o gráfico não abriu");
    }
    QObject::connect(g, &QObject::destroyed, f, &QObject::deleteLater);
    if (colunas)
        g->cmdColuna()->click();
    return g;
}

} // namespace

QList<JanelaAvulsa> JanelasAvulsas()
{
    using lancador::Lancador;
    // The launcher's windows keep their own state; one per run of the list is enough.
    static Lancador l;
    auto prepara = [](Contexto& c) {
        l.c.programa = lancador::InfoLancador();
        l.c.pastaPrograma = c.pastaPrograma;
    };
    QList<JanelaAvulsa> r{
        {u"frmCalendar"_s, [](Contexto& c) -> QWidget* { return new frmCalendar(c); }},
        {u"frmBuscaItem"_s, [](Contexto& c) -> QWidget* { return new frmBuscaItem(c, nullptr); }},
        {u"frmGridAll"_s,
         [](Contexto& c) -> QWidget* {
             return new frmGridAll(c, u"Subcentros"_s,
                                   u"SELECT SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT "
                                                  "ORDER BY 1"_s);
         }},
        {u"frmGridAplicacao"_s, [](Contexto& c) -> QWidget* { return new frmGridAplicacao(c); }},
        {u"frmGridSele"_s,
         [](Contexto& c) -> QWidget* {
             c.gTituloConsulta = u"Subcentro"_s;
             return new frmGridSele(c, nullptr, u"SBCT01"_s, [](const QString&) {}, [](const QString&) {});
         }},
        {u"frmMovMPSTurnos"_s,
         [](Contexto& c) -> QWidget* {
             DiferencasTurnos d;
             d.periodo = [] { return PeriodoTurnos{Aaaammdd(0), Aaaammdd(30), 120.5, 6}; };
             return new frmMovMPSTurnos(c, u"TORNO-01"_s, d);
         },
         true},
        {u"frmMovMPSItens"_s,
         [](Contexto& c) -> QWidget* { return new frmMovMPSItens(c, OrigemDemandaDemo()); }, true},
        {u"frmMovMPSItend"_s,
         [](Contexto& c) -> QWidget* {
             // As the items list opens it: the item's description from its row.
             const ocupacao::ChaveEntrega e = EntregaComAlternativasDemo(c);
             return new frmMovMPSItend(c, OrigemDemandaDemo(), e.produto, e.revisao, DescricaoDoItem(c, e.produto));
         },
         true},
        {u"frmMovCPRTurnos"_s,
         [](Contexto& c) -> QWidget* {
             // As the MRP analysis opens it: its period, the subcentre's demand and headcount.
             const QString sub = SubcentroMrpDemo(c);
             const ocupacao::Filtros f = FiltrosMrpDemo();
             PeriodoTurnos periodo{f.dataIni, f.dataFim, 0, 0};
             const ocupacao::ResultadoOcupacao r = crp::ConsultaOcupacaoMrp(
                 c, f, ocupacao::CortaSemanas(QDate::currentDate(), QDate::currentDate().addDays(69)),
                 ocupacao::FatorOcupacao(c));
             for (const ocupacao::LinhaOcupacao& l : r.linhas)
                 if (l.subcentro.trimmed() == sub.trimmed()) {
                     periodo.demanda = l.demanda;
                     periodo.mod = l.mod;
                 }
             DiferencasTurnos d;
             d.nome = u"frmMovCPRTurnos"_s;
             d.periodo = [periodo] { return periodo; };
             return new frmMovMPSTurnos(c, sub, d);
         },
         true},
        {u"frmMovCPRItens"_s,
         [](Contexto& c) -> QWidget* { return new frmMovMPSItens(c, OrigemDemandaMrpDemo(c)); }, true},
        {u"frmMovCPRItend"_s,
         [](Contexto& c) -> QWidget* {
             // The item with the most routing demand on the subcentre, as its items list opens it.
             const OrigemDemanda o = OrigemDemandaMrpDemo(c);
             auto rs = c.bd().consulta(u"SELECT PRODUTO, REVISAO FROM DEMANDAMRP WHERE LOTE_PROD <> 0"
                                                      " AND SUBCENTRO = %1 AND PERIODO >= '%2' AND PERIODO <= '%3'"
                                                      " GROUP BY PRODUTO, REVISAO ORDER BY COUNT(*) DESC, PRODUTO"_s
                                           .arg(SqlTexto(o.subcentro), Aaaammdd(0), Aaaammdd(69)));
             const QString item = rs.eof() ? QString() : rs.texto(0), revisao = rs.eof() ? QString() : rs.texto(1);
             return new frmMovCPRItend(c, o, item, revisao, DescricaoDoItem(c, item));
         },
         true},
        {u"frmConMPSTurnos"_s, [](Contexto& c) -> QWidget* { return AbreTurnosDoMes(c, MesDemo()); }, true},
        {u"frmConMPSItens"_s, [](Contexto& c) -> QWidget* { return AbreItensDoMes(c, MesDemo()); }, true},
        {u"frmConMPSItend"_s,
         [](Contexto& c) -> QWidget* {
             const ocupacao::ChaveEntrega e = EntregaComAlternativasDemo(c);
             return AbreEntregasDoMes(c, MesDemo(), e.produto, e.revisao, DescricaoDoItem(c, e.produto));
         },
         true},
        {u"frmMovMPSPsub"_s,
         [](Contexto& c) -> QWidget* {
             return new frmMovMPSPsub(c, EntregaComAlternativasDemo(c), u"TORNO-01"_s);
         },
         true},
        {u"frmSobre"_s,
         [](Contexto& c) -> QWidget* {
             c.gTituloConsulta = u"Sobre "_s + c.programa.nomeProduto;
             return new frmSobre(c, MenuQorMps());
         }},
        {u"frmTabExpGrid"_s, [](Contexto& c) -> QWidget* { return new frmTabExpGrid(c, nullptr); }, true},
        {u"frmMovSFCSesE"_s, [](Contexto& c) -> QWidget* { return new frmMovSFCSesE(c); }, true},
        {u"frmTabPerCop"_s,
         [](Contexto& c) -> QWidget* {
             return new frmTabPerCop(c, u"DEMO"_s, autorizacoes::NomeUsuario(c, u"DEMO"_s));
         },
         true},
        {u"frmMovSFCSesI"_s, [](Contexto& c) -> QWidget* { return new frmMovSFCSesI(c); }, true},
        {u"frmMovSFCCopiaTurnos"_s,
         [](Contexto& c) -> QWidget* {
             return new frmMovSFCCopiaTurnos(c, QDate::currentDate().toString(u"yyyyMM"_s),
                                             u"TORNO-01"_s, u"Tornos CNC - célula 01"_s,
                                             [](std::optional<sfc::FaixaSubcentros>) {});
         }},
        {u"frmMovMPSCdd"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSCdd(c);
             return f;
         },
         true},
        {u"MDIMainLog"_s,
         [prepara](Contexto& c) -> QWidget* {
             prepara(c);
             return new lancador::MDIMainLog(l);
         }},
        {u"frmAltSen"_s,
         [prepara](Contexto& c) -> QWidget* {
             prepara(c);
             return new lancador::frmAltSen(l, u"DEMO"_s, QString());
         }},
        {u"frmConfiguracao"_s, [](Contexto& c) -> QWidget* { return new lancador::frmConfiguracao(c); }},
        {u"frmGridSel1"_s, [](Contexto& c) -> QWidget* { return new frmGridSel1(c, u"0000000001"_s); }},
        {u"frmGridSel3"_s,
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(u"frmGridSel3"_s), nullptr, {}, nullptr); }},
        {u"frmGridSel4"_s,
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(u"frmGridSel4"_s), nullptr, {}, nullptr); }},
        {u"frmGridSel6"_s,
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(u"frmGridSel6"_s), nullptr, {}, nullptr); }},
        {u"frmGridSel7"_s,
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(u"frmGridSel7"_s), nullptr, {}, nullptr); }},
        // QorCrp's pop-up of the MRP events query (its own frmGridSel7).
        {u"frmGridSel7Crp"_s,
         [](Contexto& c) -> QWidget* {
             return new frmGridSel(c, *MembroSelecaoDe(u"frmGridSel7"_s, u"frmConCPREve"_s), nullptr, {},
                                   nullptr);
         }},
        // QorSlP's pop-up of the sales-order planning (its own frmGridSel1), with the program's
        // forms so that its buttons show enabled.
        {u"frmGridSel1Slp"_s,
         [](Contexto& c) -> QWidget* {
             static CatalogoForms formas;
             if (!formas.tem(u"frmConSLPRC"_s))
                 RegistraFormsQorSlP(formas);
             return new frmGridSel(c, *MembroSelecaoDe(u"frmGridSel1"_s, u"frmMovSLPAnP"_s), nullptr, {},
                                   &formas);
         }},
        // The requisitions of the demo item with most of them, as 4.1's pop-up opens them.
        {u"frmConSLPRC"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConSLPRC(c);
             auto rs = c.bd().consulta(u"SELECT ARCCD_COD_ITEM FROM SUPARCCD GROUP BY ARCCD_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, ARCCD_COD_ITEM"_s);
             if (!rs.eof())
                 f->defineItem(rs.texto(0), u"Item de demonstração"_s, u"frmMovSLPAnP"_s);
             return f;
         },
         true},
        // The first demo event with a parent and a child.
        {u"frmConCPREveD"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConCPREveD(c);
             auto rs = c.bd().consulta(u"SELECT MIN(AEVEN_NUM_EVENTO) FROM PLNAEVEN WHERE AEVEN_P_SUPERIOR <> '0000000000'"
                                                      " AND AEVEN_P_INFERIOR <> 0"_s);
             if (!rs.eof())
                 f->defineEvento(rs.texto(0), u"frmConCPREve"_s);
             return f;
         },
         true},
        {u"frmConCPREveX"_s, EstruturaDoEventoDemo<frmConCPREveX>, true},
        {u"frmConCPREveO"_s, EstruturaDoEventoDemo<frmConCPREveO>, true},
        // The virtual stock of the first demo event's component.
        {u"frmConCPREsV"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConCPREsV(c);
             auto rs = c.bd().consulta(u"SELECT MIN(AEVEN_COD_ITEM) FROM PLNAEVEN WHERE AEVEN_P_SUPERIOR <> '0000000000'"_s);
             if (!rs.eof())
                 f->defineItem(rs.texto(0), u"Item de demonstração"_s, u"frmConCPREve"_s);
             return f;
         },
         true},
        {u"frmMovSFCAnO"_s,
         [](Contexto& c) -> QWidget* {
             OrigemAlteracao o;
             o.daLista = true;
             return new frmMovSFCAnO(c, o);
         },
         true},
        {u"frmMovSFCAnd"_s,
         [](Contexto& c) -> QWidget* {
             OrigemAlteracao o;
             o.daLista = false;
             return new frmMovSFCAnO(c, o);
         },
         true},
        // The order list's allocations and operation sheet, of the order with most allocation lines.
        {u"frmConSFCAlo"_s,
         [](Contexto& c) -> QWidget* { return new frmDetalheOP(c, DetalheOP::Alocacoes, OrdemComMaisAlocacoesDemo(c)); }, true},
        {u"frmConSFCFo"_s,
         [](Contexto& c) -> QWidget* { return new frmDetalheOP(c, DetalheOP::Operacoes, OrdemComMaisAlocacoesDemo(c)); }, true},
        {u"frmMovSFCOPq"_s, [](Contexto& c) -> QWidget* { return new frmMovSFCOPq(c, OrdemAbertaDemo(c)); }, true},
        // The chart from 3.3.4.2: the families (button; pie and bars) and a family's items
        // (double-click, by item); from 3.3.4.3: the applications (button) and an application's
        // items (double-click, by application and item; bars).
        {u"frmConPGraf-Poc-botao"_s,
         [](Contexto& c) { return GraficoDoForm<sfc::frmMovSFCPoc>(c, [](sfc::frmMovSFCPoc&) {}, {}, false); }, true},
        {u"frmConPGraf-Poc-colunas"_s,
         [](Contexto& c) { return GraficoDoForm<sfc::frmMovSFCPoc>(c, [](sfc::frmMovSFCPoc&) {}, {}, true); }, true},
        {u"frmConPGraf-Poc-itens"_s,
         [](Contexto& c) {
             return GraficoDoForm<sfc::frmMovSFCPoc>(
                 c, [](sfc::frmMovSFCPoc& f) { f.chkDetalhado()->setChecked(true); }, u"Familia"_s, false);
         },
         true},
        {u"frmConPGraf-Poa-botao"_s,
         [](Contexto& c) {
             return GraficoDoForm<sfc::frmMovSFCPoa>(c, [](sfc::frmMovSFCPoa& f) { f.optResumo(0)->click(); }, {}, false);
         },
         true},
        {u"frmConPGraf-Poa-itens"_s,
         [](Contexto& c) {
             return GraficoDoForm<sfc::frmMovSFCPoa>(c, [](sfc::frmMovSFCPoa& f) { f.optResumo(1)->click(); },
                                                     u"Aplicacao"_s, true);
         },
         true},
        // The order list of the production-order summary: every order of the demo plant.
        {u"frmConsOp"_s,
         [](Contexto& c) -> QWidget* {
             sfc::FiltroResumoOrdens f;
             f.aplicacaoFinal = QString(15, QLatin1Char('Z'));
             const QString hoje = QDate::currentDate().toString(u"yyyyMMdd"_s);
             return new sfc::frmConsOp(c, sfc::SqlOrdensDaSituacao(sfc::CondicaoResumoOrdens(c, f), 10, hoje), sfc::TituloSituacao(10));
         }},
        // The programming's two detail windows, on the first operation of the demo plant's first
        // open order not in production and that operation's subcentre in this month.
        {u"frmMovSFCOpfo"_s,
         [](Contexto& c) -> QWidget* { return new frmMovSFCOpfo(c, OperacaoProgramadaDemo(c)); }, true},
        {u"frmMovSFCAnf"_s,
         [](Contexto& c) -> QWidget* {
             const QDate hoje = QDate::currentDate();
             const QDate primeiro(hoje.year(), hoje.month(), 1);
             return new frmMovSFCAnO(c, OrigemAlteracao::daProgramacaoDoSubcentro(
                                            false, hoje.toString(u"MM/yyyy"_s), OperacaoProgramadaDemo(c).subcentro,
                                            primeiro.toString(u"yyyyMMdd"_s),
                                            primeiro.addMonths(1).addDays(-1).toString(u"yyyyMMdd"_s)));
         },
         true},
        {u"frmMovMPSOpExp"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSOpExp(c);
             // As the order list opens it: the item with the most open orders.
             auto rs = c.bd().consulta(u"SELECT AOPSF_COD_ITEM FROM CPRAOPSF WHERE AOPSF_DATA_ENC = '00000000'"
                                                      " AND AOPSF_DATA_TER = '00000000' GROUP BY AOPSF_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, AOPSF_COD_ITEM"_s);
             if (!rs.eof())
                 f->recebeProduto(rs.texto(0), u"Produto de demonstração"_s);
             return f;
         },
         true},
        {u"frmMovMPSOpsf"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSOpsf(c);
             // The item with the most open orders.
             auto rs = c.bd().consulta(u"SELECT AOPSF_COD_ITEM FROM CPRAOPSF WHERE AOPSF_DATA_ENC = '00000000'"
                                                      " AND AOPSF_DATA_TER = '00000000' GROUP BY AOPSF_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, AOPSF_COD_ITEM"_s);
             if (!rs.eof())
                 f->defineItem(rs.texto(0), u"Item de demonstração"_s, u"frmMovMPSAdv"_s);
             return f;
         },
         true},
        // The purchase side of the item with the most open purchase-order instalments.
        {u"frmConMPSOC"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSOC(c);
             auto rs = c.bd().consulta(u"SELECT AOCIT_ITEM FROM SUPAOCIT, SUPAOCPC WHERE AOCPC_OC = AOCIT_OC"
                                                      " AND AOCPC_LINHA_OC = AOCIT_LINHA_OC AND AOCPC_DATA_FECH = '00000000'"
                                                      " GROUP BY AOCIT_ITEM ORDER BY COUNT(*) DESC, AOCIT_ITEM"_s);
             if (!rs.eof())
                 f->defineItem(rs.texto(0), u"Item de demonstração"_s, u"frmMovMPSAdv"_s);
             return f;
         },
         true},
        {u"frmMovMPSOcpc"_s,
         [](Contexto& c) -> QWidget* {
             ModEntregasOC::ParcelaOC p;
             auto rs = c.bd().consulta(u"SELECT TipoOC, OC, Linha, Parcela, DataContAnt FROM RegAltOC"
                                                      " ORDER BY DataRegistro DESC"_s);
             if (!rs.eof())
                 p = {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4).trimmed(), QString()};
             if (!p.oc.isEmpty()) {
                 auto it = c.bd().consulta(u"SELECT AOCIT_ITEM FROM SUPAOCIT WHERE AOCIT_OC = '"_s + p.oc +
                                           u"'"_s);
                 if (!it.eof())
                     p.item = it.texto(0);
             }
             return new frmMovMPSOcpc(c, p); // loads on its first focus
         },
         true},
        {u"frmMovMPSRC"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSRC(c);
             auto rs = c.bd().consulta(u"SELECT ARCCD_COD_ITEM FROM SUPARCCD GROUP BY ARCCD_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, ARCCD_COD_ITEM"_s);
             if (!rs.eof())
                 f->defineItem(rs.texto(0), u"Item de demonstração"_s, u"frmMovMPSAnv"_s);
             return f; // loads on its first focus
         },
         true},
        // The allocations of the demo's seal (orders started before today and not released, one
        // printed, one with a labour report) and the start-date changes they open.
        {u"frmConMPSAlo"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSAlo(c);
             auto rs = c.bd().consulta(u"SELECT AALOC_COD_ITEM FROM ADMAALOC WHERE AALOC_QTD_REQ > AALOC_QTD_ATENDIDA"
                                                      " AND AALOC_COD_ITEM = 'CP-90001'"_s);
             if (!rs.eof())
                 f->defineItem(rs.texto(0), u"Item de demonstração"_s, u"frmMovMPSAdv"_s);
             return f;
         },
         true},
        {u"frmMovMPSOpsA"_s,
         [](Contexto& c) -> QWidget* {
             OrdemDaAlocacao k;
             auto rs = c.bd().consulta(u"SELECT AALOC_COD_ITEM, AALOC_NUM_OP FROM ADMAALOC"
                                                      " WHERE AALOC_QTD_REQ > AALOC_QTD_ATENDIDA ORDER BY AALOC_NUM_OP"_s);
             if (!rs.eof())
                 k = {rs.texto(0), u"Item de demonstração"_s, rs.texto(1).trimmed()};
             return new frmMovMPSOpsA(c, k); // checks the order on the date box's first focus
         },
         true},
        {u"frmMovMPSOpFx"_s, [](Contexto& c) -> QWidget* { return new frmMovMPSOpFx(c, {}); }, true},
        // The projection of the product with most rows of the demand view in the coming 20 weeks.
        {u"frmMovMPSAdd"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSAdd(c);
             const QString limite = QDate::currentDate().addDays(140).toString(u"yyyyMMdd"_s);
             auto rs = c.bd().consulta(u"SELECT COD_ITEM FROM VIEWMPSDEMDVIRT WHERE DATA <= '"_s + limite +
                                       u"' AND DEMANDAPMV > 0 GROUP BY COD_ITEM ORDER BY COUNT(*) DESC, COD_ITEM"_s);
             if (!rs.eof())
                 f->defineProduto(rs.texto(0), u"Produto de demonstração"_s,
                                  QDate::currentDate().addDays(140).toString(u"ddMMyyyy"_s));
             return f;
         },
         true},
        // The forecast maintenance's pop-up and the two forms it opens, on the first unfirmed row.
        {u"frmGridSel2"_s,
         [](Contexto& c) -> QWidget* {
             // Its two forms in the catalogue, so its buttons show enabled.
             static CatalogoForms formas;
             formas.registra(u"frmMovMPSCai"_s, [](Contexto& k) { return new frmMovMPSCai(k); });
             formas.registra(u"frmMovMPSAju"_s, [](Contexto& k) { return new frmMovMPSAju(k); });
             return new frmGridSel(c, *MembroSelecaoDe(u"frmGridSel2"_s), nullptr, PrevisaoDemo(c), &formas);
         }},
        {u"frmMovMPSCai"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSCai(c);
             f->recebeItem(PrevisaoDemo(c), u"frmMovMPSCdm"_s);
             return f;
         },
         true},
        {u"frmMovMPSAju"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSAju(c);
             f->recebeItem(PrevisaoDemo(c), u"frmMovMPSCdm"_s);
             return f;
         },
         true},
        // The sales and stock side of the product with the most open sales-order instalments
        // (the demo's order with every status) and of the item with stock of every kind.
        {u"frmConMPSPV"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSPV(c);
             f->defineItem(ItemDemoVendas(c), u"Item de demonstração"_s, u"frmMovMPSAdv"_s);
             return f;
         },
         true},
        {u"frmMovMPSPva"_s,
         [](Contexto& c) -> QWidget* {
             return new frmMovMPSPva(c, {ItemDemoVendas(c), u"Item de demonstração"_s,
                                         {u"9000000001"_s, u"01"_s, u"01"_s},
                                         u"ESTQV"_s});
         },
         true},
        {u"frmMovMPSPvFx"_s,
         [](Contexto& c) -> QWidget* {
             return new frmMovMPSPvFx(c, {u"9000000001"_s}, u"ESTQV"_s);
         },
         true},
        {u"frmTabConPi"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmTabConPi(c);
             f->defineItem(ItemDemoVendas(c), u"Item de demonstração"_s, u"frmMovMPSAdv"_s);
             return f;
         },
         true},
        {u"frmGridLogItem"_s,
         [](Contexto& c) -> QWidget* {
             return new frmGridLogItem(c, ModEstoqueItem::kTituloLogItem, ModEstoqueItem::SqlLogItem(c, ItemDemoVendas(c)));
         }},
        {u"frmConMPSEst"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSEst(c);
             // The demo's item with stock of every kind (the only one in the store no longer in use).
             auto rs = c.bd().consulta(u"SELECT MIN(AESTQ_COD_ITEM) FROM ADMAESTQ WHERE AESTQ_LOCALIZACAO = 'ANTIGO'"_s);
             if (!rs.eof())
                 f->defineItem(rs.texto(0), u"Item de demonstração"_s, u"frmMovMPSAdv"_s);
             return f;
         },
         true},
        {u"frmConMPSSub"_s,
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSSub(c);
             f->defineItem(ItemDemoVendas(c), u"Item de demonstração"_s, u"frmMovMPSAdv"_s);
             return f;
         },
         true},
    };
    return r;
}

QString FormConsultado::onde() const
{
    return u"%1 %2 %3"_s.arg(programa.executavel, entrada.numero, entrada.alvo);
}

int CadaFormConsultado(PlantaDemo& planta, const std::function<void(const FormConsultado&)>& olha, bool leituraInteira)
{
    int abertos = 0;
    for (const ProgramaRegistrado& p : ProgramasRegistrados()) {
        const DefinicaoPrograma def = p.definicao();
        std::unique_ptr<Contexto> c = planta.contexto(p.info());
        std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
        for (const EntradaMenu& e : EntradasComForm(def)) {
            FormBase* f = j->abreForm(e.objeto);
            Processa();
            if (!f)
                continue;
            ++abertos;
            const bool consultou = Consulta(*c, f);
            if (auto* fc = qobject_cast<FormConsulta*>(f); leituraInteira && fc && fc->lendo()) {
                fc->aguardaLeitura();
                Processa();
            }
            olha(FormConsultado{p, e, *c, *j, f, consultou});
            f->fecha();
            Processa();
        }
        j.reset();
        Processa();
    }
    return abertos;
}

int CadaJanelaAvulsa(PlantaDemo& planta, const std::function<void(const QString& nome, QWidget* janela)>& olha)
{
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    int vistas = 0;
    for (const JanelaAvulsa& a : JanelasAvulsas()) {
        std::unique_ptr<Contexto> c = planta.contexto(p.info());
        QWidget* w = a.cria(*c);
        if (w) {
            w->show();
            Processa();
            ++vistas;
        }
        olha(a.nome, w);
        delete w;
        Processa();
    }
    return vistas;
}

} // namespace qor::telas
