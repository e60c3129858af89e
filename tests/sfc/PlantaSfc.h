#pragma once
// A small plant for the programming tests: an ISO-week calendar, subcentres with their
// production sequence and daily capacity rows, open orders and their operations.

#include "support/Fixture.h"

#include "common/base/Sql.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace qor::teste {

inline QString D8(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

class PlantaSfc {
public:
    explicit PlantaSfc(BancoTeste& db) : db_(db) {}

    // Calendar days from `de` to `ate`, numbered by ISO weeks (ACALE_PERIODO "0WW", ACALE_ANO2
    // the week's year); productive Monday to Friday except the given dates.
    void calendario(const QDate& de, const QDate& ate, const QSet<QDate>& parados = {})
    {
        int seq = 0;
        for (QDate d = de; d <= ate; d = d.addDays(1)) {
            int anoSemana = 0;
            const int semana = d.weekNumber(&anoSemana);
            const bool prod = d.dayOfWeek() <= 5 && !parados.contains(d);
            const QString seqProd = prod ? QString::number(++seq).rightJustified(3, QLatin1Char('0')) : QStringLiteral("000");
            const QString periodo = QStringLiteral("0") + QString::number(semana).rightJustified(2, QLatin1Char('0'));
            db_.insere(QStringLiteral("CPRACALE"), {{QStringLiteral("ACALE_DATA"), D8(d)},
                                                   {QStringLiteral("ACALE_DATA_SEQ"), int(d.toJulianDay())},
                                                   {QStringLiteral("ACALE_SEQ_PROD"), seqProd},
                                                   {QStringLiteral("ACALE_PERIODO"), periodo},
                                                   {QStringLiteral("ACALE_ANO2"), QString::number(anoSemana)}});
        }
    }

    // A subcentre of company 01 with capacity rows ('SBCT') on the productive days of the range.
    void subcentro(const QString& sub, const QString& descricao, const QDate& de = {}, const QDate& ate = {})
    {
        db_.insere(QStringLiteral("GRLASBCT"), {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                                               {QStringLiteral("SUBCENTRO"), sub},
                                               {QStringLiteral("DESC_SUBCENTRO"), descricao}});
        if (de.isValid())
            db_.bd().executa(QStringLiteral("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_CAPAC, "
                                            "ACCMO_TEMPO_OP) SELECT 'SBCT', ") + SqlTexto(sub, 15) +
                             QStringLiteral(", ACALE_DATA, 16, 0 FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000' AND ACALE_DATA >= ") +
                             SqlTexto(D8(de)) + QStringLiteral(" AND ACALE_DATA <= ") + SqlTexto(D8(ate)));
    }

    void sequencia(const QString& sub, const QString& item, const QString& seq)
    {
        db_.insere(QStringLiteral("CPRASQPR"), {{QStringLiteral("ASQPR_SUBCENTRO"), sub},
                                               {QStringLiteral("ASQPR_COD_ITEM"), item},
                                               {QStringLiteral("ASQPR_SEQUENCIA"), seq}});
    }

    struct Ordem {
        Ordem(QString op_, QString item_) : op(std::move(op_)), item(std::move(item_)) {}
        QString op;
        QString item;
        double fabricar = 10;
        double fabricado = 0;
        QString efetivada = QStringLiteral("00000000");
        QString encerrada = QStringLiteral("00000000");
        QString terminada = QStringLiteral("00000000");
        QString inicio;
    };
    void ordem(const Ordem& o)
    {
        db_.insere(QStringLiteral("CPRAOPSF"), {{QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("01")},
                                               {QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("UN01")},
                                               {QStringLiteral("AOPSF_NUM_OP"), o.op},
                                               {QStringLiteral("AOPSF_COD_ITEM"), o.item},
                                               {QStringLiteral("AOPSF_REVISAO"), QStringLiteral("01")},
                                               {QStringLiteral("AOPSF_QTD_FABRICAR"), o.fabricar},
                                               {QStringLiteral("AOPSF_QTD_FABRICAD"), o.fabricado},
                                               {QStringLiteral("AOPSF_DATA_EFET"), o.efetivada},
                                               {QStringLiteral("AOPSF_DATA_ENC"), o.encerrada},
                                               {QStringLiteral("AOPSF_DATA_TER"), o.terminada},
                                               {QStringLiteral("AOPSF_DATA_INI"), o.inicio},
                                               {QStringLiteral("AOPSF_HORA_INI"), QStringLiteral("0600000000")}});
    }

    void operacao(const QString& op, const QString& oper, const QString& sub, const QString& dataIni,
                  const QString& horaIni = QStringLiteral("0600000000"), double prep = 1, double exec = 1, double lote = 1)
    {
        db_.insere(QStringLiteral("CPRAOPFO"), {{QStringLiteral("AOPFO_EMPRESA"), QStringLiteral("01")},
                                               {QStringLiteral("AOPFO_UNIDADE"), QStringLiteral("UN01")},
                                               {QStringLiteral("AOPFO_NUM_OP"), op},
                                               {QStringLiteral("AOPFO_OPERACAO"), oper},
                                               {QStringLiteral("AOPFO_PRIO_SCT"), QStringLiteral("00")},
                                               {QStringLiteral("AOPFO_SUBCENTRO"), sub},
                                               {QStringLiteral("AOPFO_DATA_INI"), dataIni},
                                               {QStringLiteral("AOPFO_HORA_INI"), horaIni},
                                               {QStringLiteral("AOPFO_PREPARACAO"), prep},
                                               {QStringLiteral("AOPFO_EXECUCAO"), exec},
                                               {QStringLiteral("AOPFO_LOT_PRODUCAO"), lote}});
    }

    // A limit row of an operation (INFOOPFO).
    void limite(const QString& op, const QString& oper, const QString& data, const QString& hora)
    {
        db_.insere(QStringLiteral("INFOOPFO"), {{QStringLiteral("CODIGOEMP"), QStringLiteral("01")},
                                               {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("UN01")},
                                               {QStringLiteral("OP"), op},
                                               {QStringLiteral("OPERACAO"), oper},
                                               {QStringLiteral("PRIORIDADE"), QStringLiteral("00")},
                                               {QStringLiteral("DATALIMITE"), data},
                                               {QStringLiteral("HORALIMITE"), hora}});
    }

    void item(const QString& codigo, const QString& descricao)
    {
        db_.insere(QStringLiteral("ENGAITCD"), {{QStringLiteral("AITCD_COD_ITEM"), codigo},
                                               {QStringLiteral("AITCD_DESCRICAO"), descricao},
                                               {QStringLiteral("AITCD_COMMC_CODE"), QStringLiteral("PRODUTO")}});
    }

    // Shift 1 of the year: 06:00-10:00 and 10:30-14:00 worked, a break between; the machine of
    // the subcentre works it on every productive day of the range.
    void turno1(const QString& maquina, const QString& sub, const QDate& de, const QDate& ate)
    {
        db_.insere(QStringLiteral("GRLAESPC"), {{QStringLiteral("AESPC_CODIGO_ESPC"), QStringLiteral("TRAB")},
                                               {QStringLiteral("AESPC_SINAL_ESPC"), QStringLiteral("+")}});
        db_.insere(QStringLiteral("GRLAESPC"), {{QStringLiteral("AESPC_CODIGO_ESPC"), QStringLiteral("REFE")},
                                               {QStringLiteral("AESPC_SINAL_ESPC"), QStringLiteral("-")}});
        struct J { const char* e; int hi, mi, hf, mf; };
        for (const J& j : {J{"TRAB", 6, 0, 10, 0}, J{"REFE", 10, 0, 10, 30}, J{"TRAB", 10, 30, 14, 0}})
            db_.insere(QStringLiteral("CPRACPCA"), {{QStringLiteral("ACPCA_NUM_TURNO"), 1},
                                                   {QStringLiteral("ACPCA_ESPEC"), QString::fromLatin1(j.e)},
                                                   {QStringLiteral("ACPCA_HORA_INICIAL"), j.hi},
                                                   {QStringLiteral("ACPCA_MINU_INICIAL"), j.mi},
                                                   {QStringLiteral("ACPCA_HORA_FINAL"), j.hf},
                                                   {QStringLiteral("ACPCA_MINU_FINAL"), j.mf},
                                                   {QStringLiteral("ACPCA_DATA_INICIAL"), QStringLiteral("20260101")},
                                                   {QStringLiteral("ACPCA_DATA_FINAL"), QStringLiteral("20261231")}});
        db_.insere(QStringLiteral("CPRACCTR"), {{QStringLiteral("ACCTR_EMPRESA"), QStringLiteral("01")},
                                               {QStringLiteral("ACCTR_UNIDADE"), QStringLiteral("UN01")},
                                               {QStringLiteral("ACCTR_MAQUINA"), maquina},
                                               {QStringLiteral("ACCTR_SUB_CENTRO"), sub},
                                               {QStringLiteral("ACCTR_FATOR_APROV"), 100.0}});
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                db_.insere(QStringLiteral("CPRACTCT"), {{QStringLiteral("ACTCT_EMPRESA"), QStringLiteral("01")},
                                                       {QStringLiteral("ACTCT_UNIDADE"), QStringLiteral("UN01")},
                                                       {QStringLiteral("ACTCT_MAQUINA"), maquina},
                                                       {QStringLiteral("ACTCT_DATA_INI"), D8(d)},
                                                       {QStringLiteral("ACTCT_DATA_FIN"), D8(d)},
                                                       {QStringLiteral("ACTCT_NUM_TUR_01"), QStringLiteral("S")}});
    }

    void saldoSemana(const QString& sub, const QString& semana, const QString& proximo, double horas)
    {
        db_.insere(QStringLiteral("SALDOSEMANASFC"), {{QStringLiteral("CODIGOEMP"), QStringLiteral("01")},
                                                     {QStringLiteral("SUBCENTRO"), sub},
                                                     {QStringLiteral("SEMANASALDO"), semana},
                                                     {QStringLiteral("DATAPRODPROX"), proximo},
                                                     {QStringLiteral("DEMANDA"), horas}});
    }

private:
    BancoTeste& db_;
};

} // namespace qor::teste
