#pragma once
// The production plan by production order: the statement (one row per order and operation
// group, in order, start date and hour, operation order), the order counts and quantities per
// status (one grouped statement), the allocations of every listed operation (one statement),
// and the grid rows made in one pass: the order's operations (its data on the first), the
// allocations under each operation when asked, the order's "TOTAL" row, and the totals grid.

#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/PlanoOperacao.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace plat {

using namespace Qt::Literals::StringLiterals;
class Registros;
}

namespace qor::sfc {

inline constexpr int kLargOrdem = 10;
inline constexpr int kLargAplicacao = 15;
inline const QString kOrdemFinal = u"9999999999"_s;

// The filters of the plan by order as the statements get them.
struct FiltroPlanoOrdem {
    QString ordemInicial, ordemFinal;           // zero-padded to 10
    QString ordemAcima; // a part read on its own (LeituraPartes): only orders above this one
    QString dataInicial, dataFinal;             // operations' start, "YYYYMMDD" or empty
    QString necessidadeInicial, necessidadeFinal; // orders' need, "YYYYMMDD" or empty
    QString aplicacaoInicial, aplicacaoFinal;   // padded to 15
    StatusOP status;
    bool alocacoes = false;

    // Every order and application of every status, no dates, no allocations.
    static FiltroPlanoOrdem todas();
};

// A typed order number as it enters the range: apostrophes out, trimmed, zero-padded on the
// left to 10 (an empty number becomes "0000000000").
QString OrdemFaixa(QString numero);
// A typed application: apostrophes out, padded with blanks or cut to 15.
QString AplicacaoFaixa(QString codigo);

// The pick lists: the orders with operations (CODIGO the number, NOME the product's
// description), the applications of the unit's orders.
QString SqlOrdensComOperacoes(const Contexto& c);
QString SqlAplicacoesEmOrdens(const Contexto& c);

// The grid columns (field names).
const QStringList& ColunasPlanoOrdem();

struct RegistroOrdem {
    QString op, item, descricao;
    double quantidade = 0;
    QString operacao, subcentro, dataIni, hora, dataNec;
    double preparo = 0, lotes = 0, execucao = 0;
    QString efetivacao, termino;
    long long mod = 0;
};

QString SqlPlanoPorOrdem(const Contexto& c, const FiltroPlanoOrdem& f);

// The places of the statement's fields, found once for its rows.
struct CamposOrdem {
    explicit CamposOrdem(const plat::Registros& rs);
    CamposPlano valores;
    int op, item, descricao, operacao, subcentro;
};
RegistroOrdem LeRegistroOrdem(const Contexto& c, const plat::Registros& rs, const CamposOrdem& k);
inline RegistroOrdem LeRegistroOrdem(const Contexto& c, const plat::Registros& rs)
{
    return LeRegistroOrdem(c, rs, CamposOrdem(rs));
}

struct AlocacaoOrdem {
    QString item, descricao, revisao, sequencia;
};
// The allocations of the listed operations, by order number and operation ("OP|OPER"), in
// assembly sequence, item and revision order.
using AlocacoesPlano = QHash<QString, QVector<AlocacaoOrdem>>;
QString SqlAlocacoesPlanoOrdem(const Contexto& c, const FiltroPlanoOrdem& f);
AlocacoesPlano LeAlocacoes(Contexto& c, const QString& sql);

// The filter's order range in parts (LimitesDasPartes over the orders with an operation in the
// filter's order and start ranges, read in one statement; in two parts, only the first part's
// orders and the one after them): each part the filter with its own end and, after the first,
// the last part's end as its lower limit.
QVector<FiltroPlanoOrdem> PartesPorOrdem(Contexto& c, const FiltroPlanoOrdem& f, int primeira = 20, int partes = 8);

// One grid row: an operation (Ordem: the order's first, its data on it), an allocation under
// it, the order's "TOTAL" or the blank row after it.
struct LinhaOrdem {
    enum Tipo { Ordem, Operacao, Alocacao, Total, Separador };
    Tipo tipo = Operacao;
    QStringList celulas; // in the columns of ColunasPlanoOrdem
};

// Makes the grid rows from the records in the statement's order. An operation's time is
// rounded to 2 decimals before it joins its order's time; an order's operators are its largest
// MOD; the grand values add the orders' (per status of the order too).
class MontaPlanoOrdem {
public:
    using Saida = std::function<void(const LinhaOrdem&)>;
    MontaPlanoOrdem(double fator, StatusOP status, AlocacoesPlano alocacoes, Saida saida);
    // The allocations of the orders still to come (a plan read in parts reads each part's).
    void acrescentaAlocacoes(const AlocacoesPlano& a) { alocacoes_.insert(a); }
    // Every record counts its order; it is listed when its item exists and its order passes the
    // rows' status rule (status).
    void registro(const RegistroOrdem& r);
    const ContagemStatus& contagens() const { return contagens_; }
    bool vazio() const { return !algum_; }
    // After the last record: the last order closed, without the blank row after it.
    void fim();
    // The totals grid rows: one per ticked status (zeros included) and "Total Geral".
    QVector<QStringList> linhasTotais(const StatusOP& s) const;

private:
    void fechaOrdem(bool separador);
    double fator_;
    StatusOP status_;
    ContagemStatus contagens_;
    QSet<QString> contadas_;
    AlocacoesPlano alocacoes_;
    Saida saida_;
    QString atual_;
    GrupoStatus statusAtual_ = Abertas;
    double horasOrdem_ = 0;
    long long modOrdem_ = 0;
    std::array<double, 4> horas_{};
    std::array<long long, 4> mod_{};
    bool algum_ = false;
};

// The plan by order read in two parts of its orders (PartesPorOrdem: its first 20 orders, its
// first screenful, then the rest; on PostgreSQL every part read the whole operation table again),
// each part's allocations (when asked) read before its rows, the rows made as the records come:
// `leitura().le(basta)` hands rows to `saida` in steps; at its end the plan is closed (counts and
// totals complete).
class LeituraPlanoOrdem {
public:
    LeituraPlanoOrdem(Contexto& c, const FiltroPlanoOrdem& f, MontaPlanoOrdem::Saida saida);
    LeituraEmPartes& leitura() { return leitura_; }
    const MontaPlanoOrdem& plano() const { return plano_; }

private:
    QVector<FiltroPlanoOrdem> partes_;
    MontaPlanoOrdem plano_;
    std::optional<CamposOrdem> campos_;
    LeituraEmPartes leitura_;
};

} // namespace qor::sfc
