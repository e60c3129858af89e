#pragma once
// The production plan by subcentre: its statement (one row per subcentre and order, the
// operation sums grouped by the database) and the rows of its two grids, made in one pass
// over the result: order rows, the status subtotals and "Total no Subcentro" of each
// subcentre, a separator between subcentres, and the grand totals.

#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/LeituraPartes.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace plat {
class Registros;
}

namespace qor::sfc {

inline constexpr int kColunasPlano = 11;

// One row of the statement.
struct RegistroPlano {
    QString subcentro, op, item, descricao;
    double quantidade = 0;
    QString dataIni, dataNec, hora; // "YYYYMMDD", "YYYYMMDD", "HHMM"
    double preparo = 0, lotes = 0, execucao = 0; // sums over the order's operations on the subcentre
    QString efetivacao, termino;
    long long mod = 0;
    int operacoes = 0;
};

// The places of the values the plans by subcentre, by operation and by order read alike from
// their statements' fields (quantity, dates, hour, summed times, status dates, operators), found
// once for the rows of a statement, or of every part of a plan read in parts (their statements
// name the same fields).
struct CamposPlano {
    explicit CamposPlano(const plat::Registros& rs);
    int quantidade, dataIni, dataNec, hora, preparo, lotes, execucao, efetivacao, termino, mod;
};

// Those values of the current row into a plan's record (RegistroPlano, RegistroOperacao,
// RegistroOrdem).
template <typename Registro>
void LeValoresPlano(const Contexto& c, const plat::Registros& rs, const CamposPlano& k, Registro& r);

QString SqlPlanoPorSubcentro(const Contexto& c, const FiltroPlano& f);

// The places of the statement's fields, found once for its rows.
struct CamposRegistroPlano {
    explicit CamposRegistroPlano(const plat::Registros& rs);
    CamposPlano valores;
    int subcentro, op, item, descricao, operacoes;
};
RegistroPlano LeRegistroPlano(const Contexto& c, const plat::Registros& rs, const CamposRegistroPlano& k);
inline RegistroPlano LeRegistroPlano(const Contexto& c, const plat::Registros& rs)
{
    return LeRegistroPlano(c, rs, CamposRegistroPlano(rs));
}

// "HHMM" (or fewer digits) as "HH:MM".
QString HoraTela(const QString& hhmm);

// One grid row: an order (its status in column 2), a total (label in column 0) or a separator;
// in the explosion plans also a related order under an order, and in the plan by shift a
// further shift of an order's walk.
struct LinhaPlano {
    enum Tipo { Ordem, Total, Separador, Relacionada, Turno };
    Tipo tipo = Ordem;
    QStringList celulas; // 11 cells
};

// Makes the grid rows from the records in the statement's order and keeps the totals.
class MontaPlano {
public:
    using Saida = std::function<void(const LinhaPlano&)>;
    MontaPlano(double fator, Saida saida) : fator_(fator == 0 ? 1 : fator), saida_(std::move(saida)) {}
    void registro(const RegistroPlano& r);
    // After the last record: the last subcentre closed, without a separator.
    void fim();
    bool vazio() const { return !algum_; }
    const AcumuladorStatus& totais() const { return totais_; }
    // The totals grid rows: one per ticked status (zeros included) and "Total Geral".
    QVector<QStringList> linhasTotais(const StatusOP& s) const;

private:
    void fechaSubcentro(bool separador);
    double fator_;
    Saida saida_;
    AcumuladorStatus totais_;
    QString atual_;
    bool algum_ = false;
};

// The plan by subcentre read in parts of its subcentres (PartesPorSubcentro), its rows made as
// the records come: `leitura().le(basta)` hands rows to `saida` in steps; at its end the plan is
// closed (totals complete).
class LeituraPlanoSubcentro {
public:
    LeituraPlanoSubcentro(Contexto& c, const FiltroPlano& f, MontaPlano::Saida saida);
    LeituraEmPartes& leitura() { return leitura_; }
    const MontaPlano& plano() const { return plano_; }

private:
    MontaPlano plano_;
    std::optional<CamposRegistroPlano> campos_;
    LeituraEmPartes leitura_;
};

// A total row: label, order count, quantity, hours, MOD in their columns.
QStringList CelulasTotal(const QString& rotulo, const TotalStatus& t);

} // namespace qor::sfc
