#pragma once
// Planned against reported hours by subcentre (menu 3.3.5.4): the hours the operation sheets
// of the orders plan (only operations with a report with hours on the same subcentre) against
// the hours rows of the shop-floor reports, by subcentre, by subcentre and order, or by
// subcentre, order and operation, with optional subtotals. One statement: the reports' hours
// grouped by the database, each group's planned hours looked up in the order's sheet by its key,
// the subcentre's or product's description by join.

#include "common/base/Contexto.h"
#include "sfc/plano/FiltroPlano.h"

#include <QString>
#include <QVector>

#include <memory>

namespace plat {
class Registros;
}

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSubcentroHoras =
    u"O código do subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija"_s;
inline const QString kSubcentroNaoCadastrado = u"SUBCENTRO NÃO CADASTRADO"_s;
inline const QString kProdutoNaoCadastradoHoras = u"PRODUTO NÃO CADASTRADO"_s;

enum NivelHoras { PorSubcentro = 0, PorSubcentroOP = 1, PorOperacao = 2 };

struct FiltroHorasSubcentro {
    QString subcentroInicial, subcentroFinal; // padded to 15
    QString inicioInicial, inicioFinal, necessidadeInicial, necessidadeFinal; // "YYYYMMDD" or empty
    bool emProcesso = true, encerradas = false;
    int nivel = PorOperacao;
    bool subTotal = false;
    bool soComFolha = false; // reported hours only where the order's operation sheet has the operation
};

struct LinhaHorasSubcentro {
    enum Tipo { Grupo, TotalOP, TotalSubcentro, Separador };
    Tipo tipo = Grupo;
    QString subcentro, op, descricao, operacao;
    double prevista = 0, apontada = 0;
};

struct ResultadoHorasSubcentro {
    QVector<LinhaHorasSubcentro> linhas;
    double prevista = 0, apontada = 0;
    // A row into the grand total: a group's figures (subtotals are not counted again).
    void conta(const LinhaHorasSubcentro& l)
    {
        if (l.tipo == LinhaHorasSubcentro::Grupo)
            prevista += l.prevista, apontada += l.apontada;
    }
};

// Reported hours x 100 over planned hours; 0 without planned hours.
double EficienciaHoras(double prevista, double apontada);

QString SqlHorasSubcentro(const Contexto& c, const FiltroHorasSubcentro& f, double fator);

// The rows read in parts, in their order, as the statement's rows come (from the reading
// connection): each group, then the subtotals it closes.
class LeituraHorasSubcentro {
public:
    LeituraHorasSubcentro(Contexto& c, const FiltroHorasSubcentro& f);
    ~LeituraHorasSubcentro();
    LeituraHorasSubcentro(const LeituraHorasSubcentro&) = delete;
    LeituraHorasSubcentro& operator=(const LeituraHorasSubcentro&) = delete;

    // Appends about `maximo` more rows; false once the last was given.
    bool proximas(int maximo, QVector<LinhaHorasSubcentro>& linhas);

private:
    void fecha(const QString* subcentro, const QString* op, QVector<LinhaHorasSubcentro>& linhas);
    void subtotalOP(QVector<LinhaHorasSubcentro>& linhas);
    void subtotalSubcentro(QVector<LinhaHorasSubcentro>& linhas);

    Contexto& c_;
    const FiltroHorasSubcentro f_;
    const bool sub_; // subtotals asked for, at a level that has them
    std::unique_ptr<plat::Registros> rs_;
    LinhaHorasSubcentro grupo_;
    bool tem_ = false;
    double opPrev_ = 0, opApon_ = 0, scPrev_ = 0, scApon_ = 0;
};

// Every row at once.
ResultadoHorasSubcentro HorasPorSubcentro(Contexto& c, const FiltroHorasSubcentro& f);

// The pick list (CODIGO, NOME): the subcentres of the company.
QString SqlSubcentrosEmpresa(const Contexto& c);

} // namespace qor::sfc
