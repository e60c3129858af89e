#pragma once
// The production plan by operation and its kanban variant: the statement (one row per
// subcentre, order and operation, and per kanban card of the order in the kanban variant),
// the order counts and quantities per status of every subcentre and of the whole selection
// (counted from the same statement), and the rows of the two grids made in one pass over the result:
// operation rows (the order's data on the first row of an order group), the status subtotals
// and "Total no Subcentro" of each subcentre, a separator between subcentres, and the grand
// totals.

#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/LeituraPartes.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace plat {
class Registros;
}

namespace qor::sfc {

// One row of the statement.
struct RegistroOperacao {
    QString subcentro, op, operacao, item, revisao, cartao, descricao;
    double quantidade = 0;
    QString dataIni, dataNec, hora; // "YYYYMMDD", "YYYYMMDD", "HHMM"
    double preparo = 0, lotes = 0, execucao = 0; // sums over the operation's rows
    QString efetivacao, termino;
    long long mod = 0;
};

// The grid columns (field names) of the plan by operation, and of its kanban variant.
const QStringList& ColunasPlanoOperacao(bool kanban);

// The range acts on the operations' start date (FiltroPlano::opcao InicioOperacao).
QString SqlPlanoPorOperacao(const Contexto& c, const FiltroPlano& f, bool kanban);

// The places of the statement's fields, found once for its rows (kanban: with the card's).
struct CamposOperacao {
    CamposOperacao(const plat::Registros& rs, bool kanban);
    CamposPlano valores;
    int subcentro, op, operacao, item, revisao = -1, cartao = -1, descricao;
};
RegistroOperacao LeRegistroOperacao(const Contexto& c, const plat::Registros& rs, const CamposOperacao& k);
inline RegistroOperacao LeRegistroOperacao(const Contexto& c, const plat::Registros& rs, bool kanban)
{
    return LeRegistroOperacao(c, rs, CamposOperacao(rs, kanban));
}

// Orders and their quantity to make per status (indexes of GrupoStatus; Todas: every status).
struct ContagemStatus {
    std::array<int, 4> ordens{};
    std::array<double, 4> quantidade{};
};
// The orders of the ticked statuses with an operation in the filters (and, kanban, a card):
// each order once per subcentre it has such an operation on, and once in the whole selection.
struct ContagensPlano {
    QHash<QString, ContagemStatus> porSubcentro; // subcentre without trailing blanks
    ContagemStatus geral;
};

// The descriptions of the company's subcentres in a range (the report's subcentre lines), by
// code without trailing blanks, read at once.
QHash<QString, QString> DescricoesSubcentros(Contexto& c, const QString& inicial, const QString& final);

// One grid row: an operation (Ordem: the first of an order group, the order's data on it), a
// total (label in the subcentre column) or a separator.
struct LinhaOperacao {
    enum Tipo { Ordem, Operacao, Total, Separador };
    Tipo tipo = Operacao;
    QStringList celulas; // in the columns of ColunasPlanoOperacao
};

// Makes the grid rows from the records in the statement's order: times and operators of the
// rows (operators a maximum per subcentre, their grand total the sum of those maxima), counts
// and quantities of every record, listed or not. A record is listed when its item exists and its
// order passes the rows' status rule (status).
class MontaPlanoOperacao {
public:
    using Saida = std::function<void(const LinhaOperacao&)>;
    MontaPlanoOperacao(double fator, bool kanban, StatusOP status, Saida saida);
    void registro(const RegistroOperacao& r);
    const ContagensPlano& contagens() const { return contagens_; }
    // After the last record: the last subcentre closed, without a separator.
    void fim();
    bool vazio() const { return !algum_; }
    // The totals grid rows: one per ticked status (zeros included) and "Total Geral".
    QVector<QStringList> linhasTotais(const StatusOP& s) const;

private:
    void conta(const RegistroOperacao& r);
    void fechaSubcentro(bool separador);
    QStringList total(const QString& rotulo, const TotalStatus& t) const;
    double fator_;
    const QStringList& colunas_;
    QVector<int> valorDaColuna_; // per column, its place in the kanban columns
    int ultimaDaOrdem_ = 0;      // the last column of the order's own data
    StatusOP status_;
    ContagensPlano contagens_;
    // The orders counted in the subcentre being read (the records come subcentre by subcentre)
    // and in the whole selection.
    QString subcentroContado_;
    QSet<QString> ordensSubcentro_, ordens_;
    Saida saida_;
    AcumuladorStatus totais_;
    QString atual_, ultimaOrdem_;
    bool algum_ = false;
};

// The plan by operation read in parts of its subcentres (PartesPorSubcentro; the kanban
// variant, whose read starts from its few cards, in one statement), its rows made as the
// records come: `leitura().le(basta)` hands rows to `saida` in steps; at its end the plan is
// closed (counts and totals complete).
class LeituraPlanoOperacao {
public:
    LeituraPlanoOperacao(Contexto& c, const FiltroPlano& f, bool kanban, MontaPlanoOperacao::Saida saida);
    LeituraEmPartes& leitura() { return leitura_; }
    const MontaPlanoOperacao& plano() const { return plano_; }

private:
    MontaPlanoOperacao plano_;
    std::optional<CamposOperacao> campos_;
    LeituraEmPartes leitura_;
};

} // namespace qor::sfc
