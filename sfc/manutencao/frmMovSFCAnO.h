#pragma once
// "Alteração de Datas de início da OP por Faixa": moves the start date of every open, not
// released order of a range of start dates to one new production day (ManutencaoOP::
// AlteraDatasFaixa, with the shifts of the orders that depend on each). One class serves both
// openers through their table of differences (OrigemAlteracao):
// - the order list (frmMovSFCAnO): an order-number range, the list's items, applications,
//   start and need dates; the start range may be open on either side;
// - the release list (frmMovSFCAnd): the list's subcentres; its start range is required;
// - the programming of a subcentre (frmMovSFCAnf): the period's days bound the range, and the
//   orders of products sequenced on the subcentre with an operation on it move with their
//   operations (InicioOP::AlteraFaixaSubcentro).
// "&Voltar" closes the form; the opener enables itself and queries again.

#include "common/quadro/FormBase.h"
#include "sfc/manutencao/ConsultasOrdens.h"

class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

// What the opener hands over.
struct OrigemAlteracao {
    bool daLista = true;        // true: the order list; false: the release list
    QString inicioIni, inicioFim; // the opener's start-date range, "YYYYMMDD" (empty: open)
    ManutencaoOP::FiltroLista lista;  // daLista: items, applications, need dates
    QString subcentroIni, subcentroFim; // the release list: padded to 15
    bool daProgramacao = false;           // the programming: its period and subcentre
    QString rotuloPeriodo, periodo, subcentro;

    static OrigemAlteracao daListaDeOrdens(const ManutencaoOP::FiltroLista& f)
    {
        OrigemAlteracao o;
        o.lista = f;
        o.inicioIni = f.inicioIni;
        o.inicioFim = f.inicioFim;
        return o;
    }
    static OrigemAlteracao daEfetivacao(const ManutencaoOP::FiltroEfetivacao& f)
    {
        OrigemAlteracao o;
        o.daLista = false;
        o.inicioIni = f.inicioIni;
        o.inicioFim = f.inicioFim;
        o.subcentroIni = f.subcentroIni;
        o.subcentroFim = f.subcentroFim;
        return o;
    }
    // `semana`: the period is a week ("Semana"), else a month ("Mês"); its first and last day
    // "YYYYMMDD".
    static OrigemAlteracao daProgramacaoDoSubcentro(bool semana, const QString& periodo, const QString& subcentro,
                                                   const QString& primeiroDia, const QString& ultimoDia)
    {
        OrigemAlteracao o;
        o.daLista = false;
        o.daProgramacao = true;
        o.rotuloPeriodo = semana ? u"Semana"_s : u"Mês"_s;
        o.periodo = periodo;
        o.subcentro = subcentro;
        o.inicioIni = primeiroDia;
        o.inicioFim = ultimoDia;
        return o;
    }
};

inline const QString kMsgNadaAAlterarLista = u"Não existem OPs a alterar ou as OPs não se encontram na faixa de parâmetros informados. Verifique e corrija"_s;
inline const QString kMsgNadaAAlterarSubcentro = u"Não existem OPs a alterar ou a FO das OPs não se encontram na faixa de Subcentros informado. Verifique e corrija"_s;
inline const QString kMsgNadaAAlterarSequencia =
    u"Não existem OPs a alterar ou os produtos não se encontram na seqüência de produção do Subcentro "
                   "informado. Verifique e corrija"_s;

class frmMovSFCAnO : public FormBase {
    Q_OBJECT
public:
    frmMovSFCAnO(Contexto& c, OrigemAlteracao origem, QWidget* pai = nullptr);

    QLineEdit* txtOPInicial = nullptr; // null for the release list's form
    QLineEdit* txtOPFinal = nullptr;
    QLineEdit* txtPeriodoIni = nullptr; // the programming's form only
    QLineEdit* txtSubCentro = nullptr;
    QLineEdit* txtInicial = nullptr;
    QLineEdit* txtFinal = nullptr;
    QLineEdit* txtNovaData = nullptr;
    QPushButton* cmdCalcular = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    const OrigemAlteracao& origem() const { return origem_; }

    bool ValidaParametros();
    void cmdCalcular_Click();
    void cmdLimpar_Click();
    void cmdFim_Click() { fecha(); }

    // Field checks (Enter, and in validation mode).
    bool validaInicial();
    bool validaFinal();
    bool validaNovaData();

private:
    // Warns, puts the focus on the box at fault and refuses.
    bool recusaCampo(QLineEdit* caixa, const QString& mensagem);

    OrigemAlteracao origem_;
};

} // namespace qor
