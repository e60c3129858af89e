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
#include "mps/ocupacao/frmMovMPSItend.h"
#include "mps/ocupacao/frmMovMPSPsub.h"
#include "mps/ocupacao/frmMovMPSTurnos.h"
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
#include "schema/gerador/Gerador.h"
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

namespace qor::telas {

namespace {

const QString kConexao = QStringLiteral("TELAS.INI");

QString Descreve(const QWidget* w)
{
    QString texto;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        texto = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        texto = l->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        texto = e->inputMask().isEmpty() ? QStringLiteral("max %1").arg(e->maxLength()) : e->inputMask();
    return QStringLiteral("%1 (%2 \"%3\")").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), texto);
}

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
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digitos.isEmpty())
            datas[n]->setText((n == 0 ? QDate::currentDate() : QDate::currentDate().addDays(56)).toString(QStringLiteral("dd/MM/yyyy")));
    }
}

namespace {

// The first value of a statement's first column, trimmed ("" when it has no row).
QString Primeiro(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

QString Dia(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }
QString Aaaammdd(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("yyyyMMdd")); }

// The demand of a subcentre over the coming ten weeks, every work centre.
OrigemDemanda OrigemDemandaDemo()
{
    return {QStringLiteral("TORNO-01"),
            [] { return ocupacao::Filtros{Aaaammdd(0), Aaaammdd(69), QString(), QStringLiteral("ZZZZZZZZZZZZZZZ")}; },
            QStringLiteral("1.1-. Analise Ocupação"), true};
}

// An item's description, trimmed (empty when there is no item row).
QString DescricaoDoItem(Contexto& c, const QString& produto)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = ") +
                              SqlTexto(produto, 16));
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

// The MRP analysis over the coming ten weeks, every work centre.
ocupacao::Filtros FiltrosMrpDemo()
{
    return {Aaaammdd(0), Aaaammdd(69), QString(), QStringLiteral("ZZZZZZZZZZZZZZZ")};
}

// The subcentre with the most MRP routing demand in the coming ten weeks (padded to 15).
QString SubcentroMrpDemo(Contexto& c)
{
    return Pad(Primeiro(c, QStringLiteral("SELECT SUBCENTRO FROM DEMANDAMRP WHERE LOTE_PROD <> 0 AND PERIODO >= '%1'"
                                          " AND PERIODO <= '%2' GROUP BY SUBCENTRO ORDER BY COUNT(*) DESC, SUBCENTRO")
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
    return semestre::MesDaLinha(QStringLiteral("TORNO-01"),
                                QDate(hoje.year(), hoje.month(), 1).addMonths(1).toString(QStringLiteral("yyyyMMdd")),
                                QStringLiteral("120,50"), QString(), semestre::kCentroFinal);
}

// The first open delivery planned in the coming ten weeks with demand on the bottleneck lathe
// whose operation there has alternatives in its routing (what the drill-down from the items of
// the subcentre reaches).
ocupacao::ChaveEntrega EntregaComAlternativasDemo(Contexto& c)
{
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT M.AMSET_APLICACAO, M.AMSET_ENTRE_CONT, M.AMSET_PRIORIDADE, M.AMSET_PRODUTO, M.AMSET_REV"
                       " FROM VNDAMSET M, DEMANDAMSV D WHERE M.AMSET_FLAGS NOT IN ('F', 'E') AND M.AMSET_ENTREG_PREV BETWEEN '") +
        Aaaammdd(0) + QStringLiteral("' AND '") + Aaaammdd(69) +
        QStringLiteral("' AND D.CODIGOEMP = M.AMSET_EMPRESA AND D.CODIGOUNIDADE = M.AMSET_UNIDADE"
                       " AND D.APLICACAO = M.AMSET_APLICACAO AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV"
                       " AND D.PERIODO = M.AMSET_ENTRE_CONT AND D.SUBCENTRO = 'TORNO-01' AND EXISTS (SELECT 1 FROM ENGAFOSC F"
                       " WHERE F.AFOSC_COD_ITEM = D.PRODUTO AND F.AFOSC_REV_ITEM = D.REVISAO AND F.AFOSC_OPERACAO = D.OPERACAO"
                       " AND F.AFOSC_PRIO_SCT <> '00') ORDER BY M.AMSET_ENTREG_PREV, M.AMSET_PRODUTO"));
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
    auto rs = c.bd().consulta(QStringLiteral("SELECT AEVEN_APLICACAO, AEVEN_PRODUTO, AEVEN_DAT_ENT_P FROM PLNAEVEN"
                                             " WHERE AEVEN_DAT_ENT_P >= '%1' AND AEVEN_QTD_BRUTA > 0 GROUP BY AEVEN_APLICACAO,"
                                             " AEVEN_PRODUTO, AEVEN_REV_PRODUTO, AEVEN_DAT_ENT_P"
                                             " ORDER BY MAX(AEVEN_NIVEL) DESC, 3, 2, 1")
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
    return QStringLiteral("%1%2").arg(semana, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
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
    return (ponta == 0 ? ini : fim).toString(QStringLiteral("dd/MM/yyyy"));
}

const QList<Preenchimento>& Preenchimentos()
{
    // The subcentre with the most routing demand of the next eight weeks.
    static const auto subcentroDaDemanda = [](Contexto& c) {
        return Primeiro(c, QStringLiteral("SELECT SUBCENTRO FROM DEMANDAMSV WHERE PERIODO >= '%1' AND PERIODO <= '%2'"
                                          " GROUP BY SUBCENTRO ORDER BY COUNT(*) DESC, SUBCENTRO")
                               .arg(Aaaammdd(0), Aaaammdd(56)));
    };
    static const auto subcentroComCapacidade = [](Contexto& c) {
        return Primeiro(c, QStringLiteral("SELECT MIN(ACCMO_RECURSO) FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT'"));
    };
    static const QList<Preenchimento> lista{
        {"frmMovMPSMps", "txtSubCentro", subcentroDaDemanda},
        {"frmMovMPSCmo", "txtSubCentro", subcentroComCapacidade},
        {"frmMovMPSCmp", "txtSubCentro", subcentroComCapacidade},
        {"frmMovMPSSpr", "txtSubCentro", subcentroDaDemanda},
        {"frmMovMPSCdc", "txtAplicação",
         [](Contexto& c) {
             return Primeiro(c, QStringLiteral("SELECT AMSET_APLICACAO FROM VNDAMSET GROUP BY AMSET_APLICACAO"
                                               " ORDER BY COUNT(*) DESC, AMSET_APLICACAO"));
         }},
        // The sales families' deliveries planned in the coming quarter (both dates are required).
        {"frmMovMPSFai", "txtEntregaInicial", [](Contexto&) { return Dia(0); }},
        {"frmMovMPSFai", "txtEntregaFinal", [](Contexto&) { return Dia(91); }},
        // The demo's non-critical deliveries are its earliest open ones, overdue: from a quarter ago.
        {"frmConMPSEic", "txtEntregaInicial", [](Contexto&) { return Dia(-91); }},
        // Deliveries mostly delivered lie in the past quarter.
        {"frmMovMPSCdf", "txtInicial", [](Contexto&) { return Dia(-91); }},
        {"frmMovMPSCdf", "txtFinal", [](Contexto&) { return Dia(0); }},
        {"frmMovMPSCdf", "txtPercAceite", [](Contexto&) { return QStringLiteral("20"); }},
        // The programme of this week on the subcentre with the most operations to program in it.
        // The plan by day over the coming two weeks, inside one year.
        {"frmMovSFCPxd", "txtDataInicial", [](Contexto&) { return PeriodoNoAno(0); }},
        {"frmMovSFCPxd", "txtDataFinal", [](Contexto&) { return PeriodoNoAno(1); }},
        {"frmMovSFCSfo", "txtPeriodoIni", [](Contexto&) { return SemanaAtual(); }},
        {"frmMovSFCSfo", "txtSubCentro",
         [](Contexto& c) {
             const QDate hoje = QDate::currentDate();
             const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
             return Primeiro(c, QStringLiteral("SELECT AOPFO_SUBCENTRO FROM CPRAOPFO, CPRAOPSF, CPRASQPR"
                                               " WHERE AOPFO_DATA_INI >= '%1' AND AOPFO_DATA_INI <= '%2'"
                                               " AND AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE"
                                               " AND AOPSF_NUM_OP = AOPFO_NUM_OP AND AOPSF_DATA_EFET = '00000000'"
                                               " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                                               " AND ASQPR_SUBCENTRO = AOPFO_SUBCENTRO AND ASQPR_COD_ITEM = AOPSF_COD_ITEM"
                                               " GROUP BY AOPFO_SUBCENTRO ORDER BY COUNT(*) DESC, AOPFO_SUBCENTRO")
                                    .arg(segunda.toString(QStringLiteral("yyyyMMdd")),
                                         segunda.addDays(6).toString(QStringLiteral("yyyyMMdd"))));
         },
         true},
        // This week's capacity of the sequenced subcentre whose machines have the most shift rows in it.
        {"frmMovSFCCmo", "txtPeriodoIni", [](Contexto&) { return SemanaAtual(); }, true},
        {"frmMovSFCCmo", "txtSubCentro",
         [](Contexto& c) {
             const QDate hoje = QDate::currentDate();
             const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
             return Primeiro(c, QStringLiteral("SELECT M.ACCTR_SUB_CENTRO FROM CPRACCTR M, CPRACTCT T WHERE T.ACTCT_MAQUINA"
                                               " = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI >= '%1' AND T.ACTCT_DATA_INI <= '%2'"
                                               " AND M.ACCTR_SUB_CENTRO IN (SELECT ASQPR_SUBCENTRO FROM CPRASQPR)"
                                               " GROUP BY M.ACCTR_SUB_CENTRO ORDER BY COUNT(*) DESC, M.ACCTR_SUB_CENTRO")
                                    .arg(segunda.toString(QStringLiteral("yyyyMMdd")),
                                         segunda.addDays(6).toString(QStringLiteral("yyyyMMdd"))));
         },
         true},
        // The setup times of the subcentre with the most rows the grid lists.
        {"frmMovSFCSes", "txtSubcentro",
         [](Contexto& c) {
             return Primeiro(c, QStringLiteral("SELECT S.Subcentro FROM SeqEntreProduto S, VIEWQUAL Q WHERE Q.EMPRESA = "
                                               "S.CodigoEmp AND Q.QUAL = S.Qualificacao GROUP BY S.Subcentro"
                                               " ORDER BY COUNT(*) DESC, S.Subcentro"));
         },
         true},
        // This month's shifts of the subcentre with a production sequence whose machines have the
        // most shift rows in it.
        {"frmMovSFCTurnos", "txtPeriodoIni",
         [](Contexto&) { return QDate::currentDate().toString(QStringLiteral("MM/yyyy")); }, true},
        {"frmMovSFCTurnos", "txtSubCentro",
         [](Contexto& c) {
             const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
             return Primeiro(c, QStringLiteral("SELECT M.ACCTR_SUB_CENTRO FROM CPRACCTR M, CPRACTCT T WHERE T.ACTCT_MAQUINA"
                                               " = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI >= '%1' AND T.ACTCT_DATA_INI <="
                                               " '%2' AND M.ACCTR_SUB_CENTRO IN (SELECT ASQPR_SUBCENTRO FROM CPRASQPR)"
                                               " GROUP BY M.ACCTR_SUB_CENTRO ORDER BY COUNT(*) DESC, M.ACCTR_SUB_CENTRO")
                                    .arg(mes + QStringLiteral("01"), mes + QStringLiteral("31")));
         },
         true},
        // The stock coverage of the month with the most products sold in a sales family.
        {"frmConMPSCob", "txtDataInicial",
         [](Contexto& c) {
             return Primeiro(c, QStringLiteral("SELECT SUBSTR(ANO_MES, 5, 2) || '/' || SUBSTR(ANO_MES, 1, 4) FROM VIEWMPSMSVMES"
                                               " WHERE PRODUTO IN (SELECT ADFIT_COD_ITEM FROM VNDADFIT)"
                                               " GROUP BY ANO_MES ORDER BY COUNT(*) DESC, ANO_MES"));
         }},
        // The fulfilment of this month's forecast sales.
        {"frmConMPSAte", "txtDataInicial", [](Contexto&) { return QDate::currentDate().toString(QStringLiteral("MM/yyyy")); }},
        // The analytic demand of the product with MSV deliveries whose released structure has
        // the most components (Enter proposes that revision).
        {"frmMovMPSAdI", "txtCódigoItem",
         [](Contexto& c) {
             return Primeiro(c, QStringLiteral("SELECT AESTE_COD_PRODUTO FROM ENGAESTE, ENGAITDT WHERE AITDT_COD_ITEM ="
                                               " AESTE_COD_PRODUTO AND AITDT_RV_LIB = AESTE_REV_PRODUTO AND AESTE_COD_PRODUTO IN"
                                               " (SELECT AMSET_PRODUTO FROM VNDAMSET) GROUP BY AESTE_COD_PRODUTO"
                                               " ORDER BY COUNT(*) DESC, AESTE_COD_PRODUTO"));
         },
         true},
        // The simulation from this month on, six months.
        {"frmMovMPSAds", "txtEntregaInicial",
         [](Contexto&) { return QDate::currentDate().toString(QStringLiteral("MM/yyyy")); }},
        {"frmMovMPSAds", "txtEntregaFinal",
         [](Contexto&) { return QDate::currentDate().addMonths(5).toString(QStringLiteral("MM/yyyy")); }},
        // The calendar distribution of this month.
        {"frmConMPSCat", "txtEntregaInicial",
         [](Contexto&) { return QDate::currentDate().toString(QStringLiteral("MM/yyyy")); }},
        // The semester occupation starts at the month after today's.
        {"frmConMPSOcupacao", "txtEntregaInicial",
         [](Contexto&) { return QDate::currentDate().addMonths(1).toString(QStringLiteral("MM/yyyy")); }},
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
    banco_ = QDir(pasta_).filePath(QStringLiteral("demo.db"));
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
    c->gEmpresa = QStringLiteral("01");
    c->gMatricula = Pad(QStringLiteral("DEMO"), 15);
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
            r << QStringLiteral("%1: not on the row of %2").arg(Descreve(b), Descreve(a));
        else if (rb.left() <= ra.right() || rb.left() - fim > folga)
            r << QStringLiteral("%1: starts %2 px after the end of %3, at most %4")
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
            r << QStringLiteral("%1: cut off by its window").arg(Descreve(w));
        const int precisa = LarguraNecessaria(w);
        if (precisa <= 0)
            continue;
        if (w->width() < precisa)
            r << QStringLiteral("%1: %2 px wide, needs %3").arg(Descreve(w)).arg(w->width()).arg(precisa);
        const int altura = QFontMetrics(w->font()).height();
        if (w->height() < altura)
            r << QStringLiteral("%1: %2 px high, its font %3").arg(Descreve(w)).arg(w->height()).arg(altura);
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->buddy()->isVisibleTo(tela)) {
            const QRect a(l->mapTo(tela, QPoint()), l->size());
            const QRect b(l->buddy()->mapTo(tela, QPoint()), l->buddy()->size());
            const bool lado = a.bottom() >= b.top() && a.top() <= b.bottom() && b.left() >= a.right() - 2 &&
                              b.left() - a.right() <= 200;
            const bool acima = a.right() >= b.left() && a.left() <= b.right() && b.top() >= a.bottom() - 2 &&
                               b.top() - a.bottom() <= 12;
            if (!lado && !acima)
                r << QStringLiteral("%1: %2 px away from its field").arg(Descreve(w)).arg(b.left() - a.right());
        }
    }
    return r;
}

QPushButton* PreparaConsulta(Contexto& c, QWidget* form, bool comDatas)
{
    // A form whose "&Consultar" waits for a checked field gets it first; a form without one
    // (a table form) shows its rows once its key is accepted.
    PreencheFiltros(c, form);
    auto* consultar = form->findChild<QPushButton*>(QStringLiteral("cmdConsultar"));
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
    return QStringLiteral("%1 at (%2, %3) size %4 x %5, outside the workspace of %6 x %7")
        .arg(sub->widget() ? sub->widget()->objectName() : QString())
        .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(espaco.width()).arg(espaco.height());
}

namespace {

// The first unfirmed forecast row of the demo plant, as the maintenance list hands it over.
ItemSelecao PrevisaoDemo(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT PRODUTO, AITCD_DESCRICAO, PERIODO FROM DEMANDAMPS, ENGAITCD"
                                             " WHERE FIRME = 'N' AND AITCD_COD_ITEM = PRODUTO ORDER BY 1, 3"));
    if (rs.eof())
        return {};
    return {rs.texto(0), rs.texto(1).trimmed(), DataTela(rs.texto(2).trimmed())};
}

// The item of the demo's sales order with an instalment in every status.
QString ItemDemoVendas(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT APEIT_COD_ITEM FROM VNDAPEIT WHERE APEIT_PEDIDO = '9000000001'"
                                             " AND APEIT_LINHA = '01'"));
    return rs.eof() ? QString() : rs.texto(0);
}

} // namespace

namespace {

OperacaoProgramada OperacaoProgramadaDemo(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral(
        "SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPFO_OPERACAO, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_SUBCENTRO"
        " FROM CPRAOPSF, CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE"
        " AND AOPFO_NUM_OP = AOPSF_NUM_OP AND AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_ENC = '00000000'"
        " AND AOPSF_DATA_TER = '00000000' ORDER BY AOPSF_NUM_OP, AOPFO_OPERACAO"));
    if (rs.eof())
        return {};
    const QString hora = rs.texto(5);
    return {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3),
            QDate::fromString(rs.texto(4).trimmed(), QStringLiteral("yyyyMMdd")).toString(QStringLiteral("dd/MM/yyyy")),
            hora.left(2) + QLatin1Char(':') + hora.mid(2, 2), rs.texto(6)};
}

QString OrdemComMaisAlocacoesDemo(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT AALOC_NUM_OP FROM ADMAALOC GROUP BY AALOC_NUM_OP"
                                             " ORDER BY COUNT(*) DESC, AALOC_NUM_OP"));
    return rs.eof() ? QString() : rs.texto(0);
}

// A structure form on the first demo root event with children that has documents, as have
// some of its children.
template <typename F>
QWidget* EstruturaDoEventoDemo(Contexto& c)
{
    auto* f = new F(c);
    auto rs = c.bd().consulta(QStringLiteral(
        "SELECT MIN(E.AEVEN_NUM_EVENTO) FROM PLNAEVEN E WHERE E.AEVEN_P_SUPERIOR = '0000000000' AND E.AEVEN_P_INFERIOR <> 0"
        " AND EXISTS (SELECT 1 FROM PLNAEVOR WHERE AEVOR_NUM_EVENTO = E.AEVEN_NUM_EVENTO)"
        " AND EXISTS (SELECT 1 FROM PLNAEVOR, PLNAEVEN F WHERE F.AEVEN_P_SUPERIOR = E.AEVEN_NUM_EVENTO"
        " AND AEVOR_NUM_EVENTO = F.AEVEN_NUM_EVENTO)"));
    if (!rs.eof())
        f->defineEvento(rs.texto(0), QStringLiteral("frmConCPREve"));
    return f;
}

// The open, not released order with most allocation lines, as the order list hands it over.
OrdemQuantidade OrdemAbertaDemo(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral(
        "SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO, AOPSF_QTD_FABRICAR FROM CPRAOPSF, ENGAITCD"
        " WHERE AITCD_COD_ITEM = AOPSF_COD_ITEM AND AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_ENC = '00000000'"
        " AND AOPSF_DATA_TER = '00000000' ORDER BY (SELECT COUNT(*) FROM ADMAALOC WHERE AALOC_EMPRESA = AOPSF_EMPRESA"
        " AND AALOC_UNIDADE = AOPSF_UNIDADE AND AALOC_NUM_OP = AOPSF_NUM_OP) DESC, AOPSF_NUM_OP"));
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
    f->template findChild<QPushButton*>(QStringLiteral("cmdConsultar"))->click();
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
        {QStringLiteral("frmCalendar"), [](Contexto& c) -> QWidget* { return new frmCalendar(c); }},
        {QStringLiteral("frmBuscaItem"), [](Contexto& c) -> QWidget* { return new frmBuscaItem(c, nullptr); }},
        {QStringLiteral("frmGridAll"),
         [](Contexto& c) -> QWidget* {
             return new frmGridAll(c, QStringLiteral("Subcentros"),
                                   QStringLiteral("SELECT SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT "
                                                  "ORDER BY 1"));
         }},
        {QStringLiteral("frmGridAplicacao"), [](Contexto& c) -> QWidget* { return new frmGridAplicacao(c); }},
        {QStringLiteral("frmGridSele"),
         [](Contexto& c) -> QWidget* {
             c.gTituloConsulta = QStringLiteral("Subcentro");
             return new frmGridSele(c, nullptr, QStringLiteral("SBCT01"), [](const QString&) {}, [](const QString&) {});
         }},
        {QStringLiteral("frmMovMPSTurnos"),
         [](Contexto& c) -> QWidget* {
             DiferencasTurnos d;
             d.periodo = [] { return PeriodoTurnos{Aaaammdd(0), Aaaammdd(30), 120.5, 6}; };
             return new frmMovMPSTurnos(c, QStringLiteral("TORNO-01"), d);
         },
         true},
        {QStringLiteral("frmMovMPSItens"),
         [](Contexto& c) -> QWidget* { return new frmMovMPSItens(c, OrigemDemandaDemo()); }, true},
        {QStringLiteral("frmMovMPSItend"),
         [](Contexto& c) -> QWidget* {
             // As the items list opens it: the item's description from its row.
             const ocupacao::ChaveEntrega e = EntregaComAlternativasDemo(c);
             return new frmMovMPSItend(c, OrigemDemandaDemo(), e.produto, e.revisao, DescricaoDoItem(c, e.produto));
         },
         true},
        {QStringLiteral("frmMovCPRTurnos"),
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
             d.nome = QStringLiteral("frmMovCPRTurnos");
             d.periodo = [periodo] { return periodo; };
             return new frmMovMPSTurnos(c, sub, d);
         },
         true},
        {QStringLiteral("frmMovCPRItens"),
         [](Contexto& c) -> QWidget* { return new frmMovMPSItens(c, OrigemDemandaMrpDemo(c)); }, true},
        {QStringLiteral("frmMovCPRItend"),
         [](Contexto& c) -> QWidget* {
             // The item with the most routing demand on the subcentre, as its items list opens it.
             const OrigemDemanda o = OrigemDemandaMrpDemo(c);
             auto rs = c.bd().consulta(QStringLiteral("SELECT PRODUTO, REVISAO FROM DEMANDAMRP WHERE LOTE_PROD <> 0"
                                                      " AND SUBCENTRO = %1 AND PERIODO >= '%2' AND PERIODO <= '%3'"
                                                      " GROUP BY PRODUTO, REVISAO ORDER BY COUNT(*) DESC, PRODUTO")
                                           .arg(SqlTexto(o.subcentro), Aaaammdd(0), Aaaammdd(69)));
             const QString item = rs.eof() ? QString() : rs.texto(0), revisao = rs.eof() ? QString() : rs.texto(1);
             return new frmMovCPRItend(c, o, item, revisao, DescricaoDoItem(c, item));
         },
         true},
        {QStringLiteral("frmConMPSTurnos"), [](Contexto& c) -> QWidget* { return AbreTurnosDoMes(c, MesDemo()); }, true},
        {QStringLiteral("frmConMPSItens"), [](Contexto& c) -> QWidget* { return AbreItensDoMes(c, MesDemo()); }, true},
        {QStringLiteral("frmConMPSItend"),
         [](Contexto& c) -> QWidget* {
             const ocupacao::ChaveEntrega e = EntregaComAlternativasDemo(c);
             return AbreEntregasDoMes(c, MesDemo(), e.produto, e.revisao, DescricaoDoItem(c, e.produto));
         },
         true},
        {QStringLiteral("frmMovMPSPsub"),
         [](Contexto& c) -> QWidget* {
             return new frmMovMPSPsub(c, EntregaComAlternativasDemo(c), QStringLiteral("TORNO-01"));
         },
         true},
        {QStringLiteral("frmSobre"),
         [](Contexto& c) -> QWidget* {
             c.gTituloConsulta = QStringLiteral("Sobre ") + c.programa.nomeProduto;
             return new frmSobre(c, MenuQorMps());
         }},
        {QStringLiteral("frmTabExpGrid"), [](Contexto& c) -> QWidget* { return new frmTabExpGrid(c, nullptr); }, true},
        {QStringLiteral("frmMovSFCSesE"), [](Contexto& c) -> QWidget* { return new frmMovSFCSesE(c); }, true},
        {QStringLiteral("frmTabPerCop"),
         [](Contexto& c) -> QWidget* {
             return new frmTabPerCop(c, QStringLiteral("DEMO"), autorizacoes::NomeUsuario(c, QStringLiteral("DEMO")));
         },
         true},
        {QStringLiteral("frmMovSFCSesI"), [](Contexto& c) -> QWidget* { return new frmMovSFCSesI(c); }, true},
        {QStringLiteral("frmMovSFCCopiaTurnos"),
         [](Contexto& c) -> QWidget* {
             return new frmMovSFCCopiaTurnos(c, QDate::currentDate().toString(QStringLiteral("yyyyMM")),
                                             QStringLiteral("TORNO-01"), QStringLiteral("Tornos CNC - célula 01"),
                                             [](std::optional<sfc::FaixaSubcentros>) {});
         }},
        {QStringLiteral("frmMovMPSCdd"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSCdd(c);
             return f;
         },
         true},
        {QStringLiteral("MDIMainLog"),
         [prepara](Contexto& c) -> QWidget* {
             prepara(c);
             return new lancador::MDIMainLog(l);
         }},
        {QStringLiteral("frmAltSen"),
         [prepara](Contexto& c) -> QWidget* {
             prepara(c);
             return new lancador::frmAltSen(l, QStringLiteral("DEMO"), QString());
         }},
        {QStringLiteral("frmConfiguracao"), [](Contexto& c) -> QWidget* { return new lancador::frmConfiguracao(c); }},
        {QStringLiteral("frmGridSel1"), [](Contexto& c) -> QWidget* { return new frmGridSel1(c, QStringLiteral("0000000001")); }},
        {QStringLiteral("frmGridSel3"),
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(QStringLiteral("frmGridSel3")), nullptr, {}, nullptr); }},
        {QStringLiteral("frmGridSel4"),
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(QStringLiteral("frmGridSel4")), nullptr, {}, nullptr); }},
        {QStringLiteral("frmGridSel6"),
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(QStringLiteral("frmGridSel6")), nullptr, {}, nullptr); }},
        {QStringLiteral("frmGridSel7"),
         [](Contexto& c) -> QWidget* { return new frmGridSel(c, *MembroSelecaoDe(QStringLiteral("frmGridSel7")), nullptr, {}, nullptr); }},
        // QorCrp's pop-up of the MRP events query (its own frmGridSel7).
        {QStringLiteral("frmGridSel7Crp"),
         [](Contexto& c) -> QWidget* {
             return new frmGridSel(c, *MembroSelecaoDe(QStringLiteral("frmGridSel7"), QStringLiteral("frmConCPREve")), nullptr, {},
                                   nullptr);
         }},
        // QorSlP's pop-up of the sales-order planning (its own frmGridSel1), with the program's
        // forms so that its buttons show enabled.
        {QStringLiteral("frmGridSel1Slp"),
         [](Contexto& c) -> QWidget* {
             static CatalogoForms formas;
             if (!formas.tem(QStringLiteral("frmConSLPRC")))
                 RegistraFormsQorSlP(formas);
             return new frmGridSel(c, *MembroSelecaoDe(QStringLiteral("frmGridSel1"), QStringLiteral("frmMovSLPAnP")), nullptr, {},
                                   &formas);
         }},
        // The requisitions of the demo item with most of them, as 4.1's pop-up opens them.
        {QStringLiteral("frmConSLPRC"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConSLPRC(c);
             auto rs = c.bd().consulta(QStringLiteral("SELECT ARCCD_COD_ITEM FROM SUPARCCD GROUP BY ARCCD_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, ARCCD_COD_ITEM"));
             if (!rs.eof())
                 f->defineItem(rs.texto(0), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovSLPAnP"));
             return f;
         },
         true},
        // The first demo event with a parent and a child.
        {QStringLiteral("frmConCPREveD"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConCPREveD(c);
             auto rs = c.bd().consulta(QStringLiteral("SELECT MIN(AEVEN_NUM_EVENTO) FROM PLNAEVEN WHERE AEVEN_P_SUPERIOR <> '0000000000'"
                                                      " AND AEVEN_P_INFERIOR <> 0"));
             if (!rs.eof())
                 f->defineEvento(rs.texto(0), QStringLiteral("frmConCPREve"));
             return f;
         },
         true},
        {QStringLiteral("frmConCPREveX"), EstruturaDoEventoDemo<frmConCPREveX>, true},
        {QStringLiteral("frmConCPREveO"), EstruturaDoEventoDemo<frmConCPREveO>, true},
        // The virtual stock of the first demo event's component.
        {QStringLiteral("frmConCPREsV"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConCPREsV(c);
             auto rs = c.bd().consulta(QStringLiteral("SELECT MIN(AEVEN_COD_ITEM) FROM PLNAEVEN WHERE AEVEN_P_SUPERIOR <> '0000000000'"));
             if (!rs.eof())
                 f->defineItem(rs.texto(0), QStringLiteral("Item de demonstração"), QStringLiteral("frmConCPREve"));
             return f;
         },
         true},
        {QStringLiteral("frmMovSFCAnO"),
         [](Contexto& c) -> QWidget* {
             OrigemAlteracao o;
             o.daLista = true;
             return new frmMovSFCAnO(c, o);
         },
         true},
        {QStringLiteral("frmMovSFCAnd"),
         [](Contexto& c) -> QWidget* {
             OrigemAlteracao o;
             o.daLista = false;
             return new frmMovSFCAnO(c, o);
         },
         true},
        // The order list's allocations and operation sheet, of the order with most allocation lines.
        {QStringLiteral("frmConSFCAlo"),
         [](Contexto& c) -> QWidget* { return new frmDetalheOP(c, DetalheOP::Alocacoes, OrdemComMaisAlocacoesDemo(c)); }, true},
        {QStringLiteral("frmConSFCFo"),
         [](Contexto& c) -> QWidget* { return new frmDetalheOP(c, DetalheOP::Operacoes, OrdemComMaisAlocacoesDemo(c)); }, true},
        {QStringLiteral("frmMovSFCOPq"), [](Contexto& c) -> QWidget* { return new frmMovSFCOPq(c, OrdemAbertaDemo(c)); }, true},
        // The chart from 3.3.4.2: the families (button; pie and bars) and a family's items
        // (double-click, by item); from 3.3.4.3: the applications (button) and an application's
        // items (double-click, by application and item; bars).
        {QStringLiteral("frmConPGraf-Poc-botao"),
         [](Contexto& c) { return GraficoDoForm<sfc::frmMovSFCPoc>(c, [](sfc::frmMovSFCPoc&) {}, {}, false); }, true},
        {QStringLiteral("frmConPGraf-Poc-colunas"),
         [](Contexto& c) { return GraficoDoForm<sfc::frmMovSFCPoc>(c, [](sfc::frmMovSFCPoc&) {}, {}, true); }, true},
        {QStringLiteral("frmConPGraf-Poc-itens"),
         [](Contexto& c) {
             return GraficoDoForm<sfc::frmMovSFCPoc>(
                 c, [](sfc::frmMovSFCPoc& f) { f.chkDetalhado()->setChecked(true); }, QStringLiteral("Familia"), false);
         },
         true},
        {QStringLiteral("frmConPGraf-Poa-botao"),
         [](Contexto& c) {
             return GraficoDoForm<sfc::frmMovSFCPoa>(c, [](sfc::frmMovSFCPoa& f) { f.optResumo(0)->click(); }, {}, false);
         },
         true},
        {QStringLiteral("frmConPGraf-Poa-itens"),
         [](Contexto& c) {
             return GraficoDoForm<sfc::frmMovSFCPoa>(c, [](sfc::frmMovSFCPoa& f) { f.optResumo(1)->click(); },
                                                     QStringLiteral("Aplicacao"), true);
         },
         true},
        // The order list of the production-order summary: every order of the demo plant.
        {QStringLiteral("frmConsOp"),
         [](Contexto& c) -> QWidget* {
             sfc::FiltroResumoOrdens f;
             f.aplicacaoFinal = QString(15, QLatin1Char('Z'));
             const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
             return new sfc::frmConsOp(c, sfc::SqlOrdensDaSituacao(sfc::CondicaoResumoOrdens(c, f), 10, hoje), sfc::TituloSituacao(10));
         }},
        // The programming's two detail windows, on the first operation of the demo plant's first
        // open order not in production and that operation's subcentre in this month.
        {QStringLiteral("frmMovSFCOpfo"),
         [](Contexto& c) -> QWidget* { return new frmMovSFCOpfo(c, OperacaoProgramadaDemo(c)); }, true},
        {QStringLiteral("frmMovSFCAnf"),
         [](Contexto& c) -> QWidget* {
             const QDate hoje = QDate::currentDate();
             const QDate primeiro(hoje.year(), hoje.month(), 1);
             return new frmMovSFCAnO(c, OrigemAlteracao::daProgramacaoDoSubcentro(
                                            false, hoje.toString(QStringLiteral("MM/yyyy")), OperacaoProgramadaDemo(c).subcentro,
                                            primeiro.toString(QStringLiteral("yyyyMMdd")),
                                            primeiro.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"))));
         },
         true},
        {QStringLiteral("frmMovMPSOpExp"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSOpExp(c);
             // As the order list opens it: the item with the most open orders.
             auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_COD_ITEM FROM CPRAOPSF WHERE AOPSF_DATA_ENC = '00000000'"
                                                      " AND AOPSF_DATA_TER = '00000000' GROUP BY AOPSF_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, AOPSF_COD_ITEM"));
             if (!rs.eof())
                 f->recebeProduto(rs.texto(0), QStringLiteral("Produto de demonstração"));
             return f;
         },
         true},
        {QStringLiteral("frmMovMPSOpsf"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSOpsf(c);
             // The item with the most open orders.
             auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_COD_ITEM FROM CPRAOPSF WHERE AOPSF_DATA_ENC = '00000000'"
                                                      " AND AOPSF_DATA_TER = '00000000' GROUP BY AOPSF_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, AOPSF_COD_ITEM"));
             if (!rs.eof())
                 f->defineItem(rs.texto(0), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAdv"));
             return f;
         },
         true},
        // The purchase side of the item with the most open purchase-order instalments.
        {QStringLiteral("frmConMPSOC"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSOC(c);
             auto rs = c.bd().consulta(QStringLiteral("SELECT AOCIT_ITEM FROM SUPAOCIT, SUPAOCPC WHERE AOCPC_OC = AOCIT_OC"
                                                      " AND AOCPC_LINHA_OC = AOCIT_LINHA_OC AND AOCPC_DATA_FECH = '00000000'"
                                                      " GROUP BY AOCIT_ITEM ORDER BY COUNT(*) DESC, AOCIT_ITEM"));
             if (!rs.eof())
                 f->defineItem(rs.texto(0), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAdv"));
             return f;
         },
         true},
        {QStringLiteral("frmMovMPSOcpc"),
         [](Contexto& c) -> QWidget* {
             ModEntregasOC::ParcelaOC p;
             auto rs = c.bd().consulta(QStringLiteral("SELECT TipoOC, OC, Linha, Parcela, DataContAnt FROM RegAltOC"
                                                      " ORDER BY DataRegistro DESC"));
             if (!rs.eof())
                 p = {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4).trimmed(), QString()};
             if (!p.oc.isEmpty()) {
                 auto it = c.bd().consulta(QStringLiteral("SELECT AOCIT_ITEM FROM SUPAOCIT WHERE AOCIT_OC = '") + p.oc +
                                           QStringLiteral("'"));
                 if (!it.eof())
                     p.item = it.texto(0);
             }
             return new frmMovMPSOcpc(c, p); // loads on its first focus
         },
         true},
        {QStringLiteral("frmMovMPSRC"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSRC(c);
             auto rs = c.bd().consulta(QStringLiteral("SELECT ARCCD_COD_ITEM FROM SUPARCCD GROUP BY ARCCD_COD_ITEM"
                                                      " ORDER BY COUNT(*) DESC, ARCCD_COD_ITEM"));
             if (!rs.eof())
                 f->defineItem(rs.texto(0), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAnv"));
             return f; // loads on its first focus
         },
         true},
        // The allocations of the demo's seal (orders started before today and not released, one
        // printed, one with a labour report) and the start-date changes they open.
        {QStringLiteral("frmConMPSAlo"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSAlo(c);
             auto rs = c.bd().consulta(QStringLiteral("SELECT AALOC_COD_ITEM FROM ADMAALOC WHERE AALOC_QTD_REQ > AALOC_QTD_ATENDIDA"
                                                      " AND AALOC_COD_ITEM = 'CP-90001'"));
             if (!rs.eof())
                 f->defineItem(rs.texto(0), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAdv"));
             return f;
         },
         true},
        {QStringLiteral("frmMovMPSOpsA"),
         [](Contexto& c) -> QWidget* {
             OrdemDaAlocacao k;
             auto rs = c.bd().consulta(QStringLiteral("SELECT AALOC_COD_ITEM, AALOC_NUM_OP FROM ADMAALOC"
                                                      " WHERE AALOC_QTD_REQ > AALOC_QTD_ATENDIDA ORDER BY AALOC_NUM_OP"));
             if (!rs.eof())
                 k = {rs.texto(0), QStringLiteral("Item de demonstração"), rs.texto(1).trimmed()};
             return new frmMovMPSOpsA(c, k); // checks the order on the date box's first focus
         },
         true},
        {QStringLiteral("frmMovMPSOpFx"), [](Contexto& c) -> QWidget* { return new frmMovMPSOpFx(c, {}); }, true},
        // The projection of the product with most rows of the demand view in the coming 20 weeks.
        {QStringLiteral("frmMovMPSAdd"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSAdd(c);
             const QString limite = QDate::currentDate().addDays(140).toString(QStringLiteral("yyyyMMdd"));
             auto rs = c.bd().consulta(QStringLiteral("SELECT COD_ITEM FROM VIEWMPSDEMDVIRT WHERE DATA <= '") + limite +
                                       QStringLiteral("' AND DEMANDAPMV > 0 GROUP BY COD_ITEM ORDER BY COUNT(*) DESC, COD_ITEM"));
             if (!rs.eof())
                 f->defineProduto(rs.texto(0), QStringLiteral("Produto de demonstração"),
                                  QDate::currentDate().addDays(140).toString(QStringLiteral("ddMMyyyy")));
             return f;
         },
         true},
        // The forecast maintenance's pop-up and the two forms it opens, on the first unfirmed row.
        {QStringLiteral("frmGridSel2"),
         [](Contexto& c) -> QWidget* {
             // Its two forms in the catalogue, so its buttons show enabled.
             static CatalogoForms formas;
             formas.registra(QStringLiteral("frmMovMPSCai"), [](Contexto& k) { return new frmMovMPSCai(k); });
             formas.registra(QStringLiteral("frmMovMPSAju"), [](Contexto& k) { return new frmMovMPSAju(k); });
             return new frmGridSel(c, *MembroSelecaoDe(QStringLiteral("frmGridSel2")), nullptr, PrevisaoDemo(c), &formas);
         }},
        {QStringLiteral("frmMovMPSCai"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSCai(c);
             f->recebeItem(PrevisaoDemo(c), QStringLiteral("frmMovMPSCdm"));
             return f;
         },
         true},
        {QStringLiteral("frmMovMPSAju"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmMovMPSAju(c);
             f->recebeItem(PrevisaoDemo(c), QStringLiteral("frmMovMPSCdm"));
             return f;
         },
         true},
        // The sales and stock side of the product with the most open sales-order instalments
        // (the demo's order with every status) and of the item with stock of every kind.
        {QStringLiteral("frmConMPSPV"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSPV(c);
             f->defineItem(ItemDemoVendas(c), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAdv"));
             return f;
         },
         true},
        {QStringLiteral("frmMovMPSPva"),
         [](Contexto& c) -> QWidget* {
             return new frmMovMPSPva(c, {ItemDemoVendas(c), QStringLiteral("Item de demonstração"),
                                         {QStringLiteral("9000000001"), QStringLiteral("01"), QStringLiteral("01")},
                                         QStringLiteral("ESTQV")});
         },
         true},
        {QStringLiteral("frmMovMPSPvFx"),
         [](Contexto& c) -> QWidget* {
             return new frmMovMPSPvFx(c, {QStringLiteral("9000000001")}, QStringLiteral("ESTQV"));
         },
         true},
        {QStringLiteral("frmTabConPi"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmTabConPi(c);
             f->defineItem(ItemDemoVendas(c), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAdv"));
             return f;
         },
         true},
        {QStringLiteral("frmGridLogItem"),
         [](Contexto& c) -> QWidget* {
             return new frmGridLogItem(c, ModEstoqueItem::kTituloLogItem, ModEstoqueItem::SqlLogItem(c, ItemDemoVendas(c)));
         }},
        {QStringLiteral("frmConMPSEst"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSEst(c);
             // The demo's item with stock of every kind (the only one in the store no longer in use).
             auto rs = c.bd().consulta(QStringLiteral("SELECT MIN(AESTQ_COD_ITEM) FROM ADMAESTQ WHERE AESTQ_LOCALIZACAO = 'ANTIGO'"));
             if (!rs.eof())
                 f->defineItem(rs.texto(0), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAdv"));
             return f;
         },
         true},
        {QStringLiteral("frmConMPSSub"),
         [](Contexto& c) -> QWidget* {
             auto* f = new frmConMPSSub(c);
             f->defineItem(ItemDemoVendas(c), QStringLiteral("Item de demonstração"), QStringLiteral("frmMovMPSAdv"));
             return f;
         },
         true},
    };
    return r;
}

} // namespace qor::telas
