#include "common/capacidade/CapacidadeDiaria.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <QMap>
#include <QSet>
#include <QVector>

using namespace Qt::Literals::StringLiterals;

namespace qor::capacidade {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QString Chave(const QString& codigo)
{
    QString t = codigo;
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    return t;
}

QString Recurso(const QString& codigo) { return SqlTexto(Chave(codigo), 15); }

const char* const kTabelaMaquina = "MAQN";
const char* const kTabelaSubcentro = "SBCT";
const char* const kTabelaCentro = "CTRB";

struct MaquinaDia {
    QString centro, subcentro, maquina, data;
    std::array<bool, 9> turnos{};
    double percentual = 0;
};

// The machines of the range and the shift rows of the period, in the order of the groups. On the
// kinds of this platform the nine shift flags come as one text of "S" and "N" (a machine-day is
// read as six values instead of fifteen: the reading is most of a large recalculation).
QString SqlMaquinasDia(const Contexto& c, const Selecao& s)
{
    QString sql = L("SELECT ACCTR_CENTRO_TRAB AS CentroTrabalho, ACCTR_SUB_CENTRO AS SubCentro, ACCTR_MAQUINA AS "
                    "Maquina, ACTCT_DATA_INI AS DataIni");
    if (TipoDaPlataforma(c)) {
        sql += L(", ");
        for (int n = 1; n <= 9; ++n)
            sql += (n > 1 ? L(" || ") : QString()) +
                   u"CASE WHEN ACTCT_NUM_TUR_%1 = 'S' THEN 'S' ELSE 'N' END"_s.arg(n, 2, 10, QLatin1Char('0'));
        sql += L(" AS Turnos");
    } else {
        sql += L(", ACTCT_DATA_FIN AS DatFin");
        for (int n = 1; n <= 9; ++n)
            sql += u", ACTCT_NUM_TUR_%1 AS Turno%2"_s.arg(n, 2, 10, QLatin1Char('0')).arg(n);
    }
    sql += L(", ACCTR_FATOR_APROV AS FATOR_APROV FROM CPRACTCT, CPRACCTR WHERE ACCTR_EMPRESA = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(s.centroIni, 15) + L(" AND ACCTR_CENTRO_TRAB <= ") +
           SqlTexto(s.centroFim, 15);
    if (!s.subcentro.trimmed().isEmpty())
        sql += L(" AND ACCTR_SUB_CENTRO = ") + SqlTexto(s.subcentro, 15);
    sql += L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = "
             "ACCTR_MAQUINA AND ACTCT_DATA_INI >= ") +
           SqlTexto(s.dataIni) + L(" AND ACTCT_DATA_INI <= ") + SqlTexto(s.dataFim) +
           L(" ORDER BY ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO, ACCTR_MAQUINA, ACTCT_DATA_INI");
    return sql;
}

QString ColunasHorasCalendario()
{
    QString s;
    for (int n = 1; n <= 9; ++n)
        s += u", ACALE_HOR_PROD_%1"_s.arg(n, 2, 10, QLatin1Char('0'));
    for (int n = 1; n <= 9; ++n)
        s += u", ACALE_HOR_IMPR_%1"_s.arg(n, 2, 10, QLatin1Char('0'));
    return s;
}

std::array<double, 9> HorasDoCalendario(const Contexto& c, const plat::Registros& rs)
{
    std::array<double, 9> h{};
    for (int n = 1; n <= 9; ++n)
        h[n - 1] = ConverteNumero(c, rs.campo(u"ACALE_HOR_PROD_%1"_s.arg(n, 2, 10, QLatin1Char('0'))));
    return h;
}

QString SubconsultaMaquinas(const Contexto& c, const QString& coluna, const Selecao& s)
{
    return L("(SELECT ") + coluna + L(" FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
           L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_CENTRO_TRAB >= ") +
           SqlTexto(s.centroIni, 15) + L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(s.centroFim, 15) + L(")");
}

QString SqlInsere(const QString& tabela, const QString& recurso, const QString& data, const QString& bruto,
                  const QString& improdutivo, const QString& capacidade)
{
    return L("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR, "
             "ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) VALUES (") +
           SqlTexto(tabela) + L(", ") + Recurso(recurso) + L(", ") + SqlTexto(data) + L(", ") + bruto + L(", 0, ") +
           improdutivo + L(", ") + capacidade + L(", 0, 0)");
}

// ---------------------------------------------------------------- one statement per row

// Look-up, then UPDATE or INSERT of one row.
void GravaLinha(Contexto& c, const QString& tabela, const QString& recurso, const QString& data, double bruto,
                double improdutivo, double capacidade)
{
    const QString onde = L(" WHERE ACCMO_TABELA = ") + SqlTexto(tabela) + L(" AND ACCMO_RECURSO = ") +
                         Recurso(recurso) + L(" AND ACCMO_DATA = ") + SqlTexto(data);
    const bool existe = !c.bd().consulta(L("SELECT ACCMO_TABELA FROM CPRACCMO") + onde).eof();
    const QString b = SqlDecimal(bruto, 2), i = SqlDecimal(improdutivo, 2), k = SqlDecimal(capacidade, 2);
    if (existe)
        c.bd().executa(L("UPDATE CPRACCMO SET ACCMO_TEMPO_BRUTO = ") + b + L(", ACCMO_TEMPO_IMPRE = ") + i +
                       L(", ACCMO_TEMPO_CAPAC = ") + k + onde);
    else
        c.bd().executa(SqlInsere(tabela, recurso, data, b, i, k));
}

Horas Soma(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return {};
    return {ConverteNumero(c, rs.campo(u"TEMPOBRUTO"_s)),
            ConverteNumero(c, rs.campo(u"TEMPOIMPREV"_s)),
            ConverteNumero(c, rs.campo(u"TEMPOCAPAC"_s))};
}

QString SqlSoma(const QString& tabela, const QString& data, const QString& recursos)
{
    return L("SELECT SUM(ACCMO_TEMPO_BRUTO) AS TEMPOBRUTO, SUM(ACCMO_TEMPO_IMPRE) AS TEMPOIMPREV, "
             "SUM(ACCMO_TEMPO_CAPAC) AS TEMPOCAPAC FROM CPRACCMO WHERE ACCMO_TABELA = ") +
           SqlTexto(tabela) + L(" AND ACCMO_DATA = ") + SqlTexto(data) + L(" AND ACCMO_RECURSO IN ") + recursos;
}

void GravaGrupoPorComando(Contexto& c, const MaquinaDia& g)
{
    const QString e = SqlTexto(c.gEmpresa, 2), u = SqlTexto(c.gUnidade, 8);
    const Horas sb = Soma(c, SqlSoma(L(kTabelaMaquina), g.data,
                                     L("(SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + e +
                                         L(" AND ACCTR_UNIDADE = ") + u + L(" AND ACCTR_CENTRO_TRAB = ") +
                                         Recurso(g.centro) + L(" AND ACCTR_SUB_CENTRO = ") + Recurso(g.subcentro) +
                                         L(")")));
    GravaLinha(c, L(kTabelaSubcentro), g.subcentro, g.data, sb.bruto, sb.improdutivo, sb.capacidade);
    const Horas ct = Soma(c, SqlSoma(L(kTabelaSubcentro), g.data,
                                     L("(SELECT ACCTR_SUB_CENTRO FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + e +
                                         L(" AND ACCTR_UNIDADE = ") + u + L(" AND ACCTR_CENTRO_TRAB = ") +
                                         Recurso(g.centro) + L(")")));
    GravaLinha(c, L(kTabelaCentro), g.centro, g.data, ct.bruto, ct.improdutivo, ct.capacidade);
}

bool MesmoGrupo(const MaquinaDia& a, const MaquinaDia& b)
{
    return Chave(a.centro) == Chave(b.centro) && Chave(a.subcentro) == Chave(b.subcentro) && a.data == b.data;
}

int RecalculaPorComando(Contexto& c, const QVector<MaquinaDia>& dias, int& gravadas)
{
    // Every row is written, whether it changes or not.
    gravadas = static_cast<int>(dias.size());
    for (int i = 0; i < dias.size(); ++i) {
        const MaquinaDia& d = dias.at(i);
        std::optional<std::array<double, 9>> horas;
        {
            auto rs = c.bd().consulta(L("SELECT ACALE_DATA") + ColunasHorasCalendario() +
                                      L(" FROM CPRACALE WHERE ACALE_DATA = ") + SqlTexto(d.data) +
                                      L(" AND ACALE_SEQ_PROD <> '000'"));
            if (!rs.eof())
                horas = HorasDoCalendario(c, rs);
        }
        const Horas h = CalculaMaquinaDia(c, d.percentual, d.turnos, horas);
        GravaLinha(c, L(kTabelaMaquina), d.maquina, d.data, h.bruto, h.improdutivo, h.capacidade);
        if (i + 1 == dias.size() || !MesmoGrupo(d, dias.at(i + 1)))
            GravaGrupoPorComando(c, d);
    }
    return static_cast<int>(dias.size());
}

// ---------------------------------------------------------------- set-based

struct Linha {
    QString recurso; // as written
    double bruto = 0, improdutivo = 0, capacidade = 0;
};

using Mapa = QHash<QString, Linha>; // key: trimmed resource + "|" + date

QString ChaveDia(const QString& recurso, const QString& data) { return Chave(recurso) + QLatin1Char('|') + data; }

// The rows of the period of the range's machines (subcentres) that the sums may read as stored.
// soNaoRecalculadas: only those the recalculation does not write again (the machine-days without
// a shift row in the selection): a subcentre row sums the machine rows of its group, all final
// when it is written. A work-centre row, though, may be written before a subcentre row it sums
// is rewritten (a subcentre under a later work centre too, not worked on that day under this
// one): it then sums the row as stored, so the subcentre rows are all read.
void CarregaExistentes(Contexto& c, const QString& tabela, const QString& coluna, const Selecao& s, Mapa& m,
                       bool soNaoRecalculadas)
{
    QString filtro;
    if (soNaoRecalculadas) {
        filtro = L(" AND NOT EXISTS (SELECT ACTCT_MAQUINA FROM CPRACCTR, CPRACTCT WHERE ACCTR_EMPRESA = ") +
                 SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ") +
                 coluna + L(" = ACCMO_RECURSO AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(s.centroIni, 15) +
                 L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(s.centroFim, 15);
        if (!s.subcentro.trimmed().isEmpty())
            filtro += L(" AND ACCTR_SUB_CENTRO = ") + SqlTexto(s.subcentro, 15);
        // The period again on the shift rows: PostgreSQL does not carry it over from ACCMO_DATA and
        // hashed every shift row of the company for the look-up.
        filtro += L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE"
                    " AND ACTCT_MAQUINA = ACCTR_MAQUINA AND ACTCT_DATA_INI = ACCMO_DATA AND ACTCT_DATA_INI >= ") +
                  SqlTexto(s.dataIni) + L(" AND ACTCT_DATA_INI <= ") + SqlTexto(s.dataFim) + L(")");
    }
    auto rs = c.bd().consulta(L("SELECT ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_IMPRE, "
                                "ACCMO_TEMPO_CAPAC FROM CPRACCMO WHERE ACCMO_TABELA = ") +
                              SqlTexto(tabela) + L(" AND ACCMO_DATA >= ") + SqlTexto(s.dataIni) +
                              L(" AND ACCMO_DATA <= ") + SqlTexto(s.dataFim) + L(" AND ACCMO_RECURSO IN ") +
                              SubconsultaMaquinas(c, coluna, s) + filtro);
    for (; !rs.eof(); rs.proximo()) {
        Linha l{rs.texto(0), ConverteNumero(c, rs.campo(2)), ConverteNumero(c, rs.campo(3)),
                ConverteNumero(c, rs.campo(4))};
        m.insert(ChaveDia(l.recurso, rs.texto(1)), l);
    }
}

// Sends n rows in statements of 256 rows and one of the rest: a month of a machine's days is
// one statement. Each size's text is prepared once per connection. envia(k) sends the next k
// rows.
template <class Envia>
void EmLotes(qsizetype n, Envia&& envia)
{
    constexpr qsizetype kTamanho = 256;
    for (; n > 0; n -= std::min(n, kTamanho))
        envia(int(std::min(n, kTamanho)));
}

// Writes rows as INSERT ... ON CONFLICT DO UPDATE of the three hours (SqlConflitoCapacidade).
// SQLite: prepared statements of many rows each. PostgreSQL: one statement of an array a column
// (SqlInsercoesPorColunas): through the driver, statements of 256 rows of six parameters each
// spent about a third of the machine rows' writing (the recalculation of the scale-100 plant,
// 15,925 machine-days: some 0.2 s of 0.56 s).
void GravaLote(Contexto& c, const QString& tabela, const QMap<QString, QPair<QString, Linha>>& linhas)
{
    // The hours are already rounded to two decimals (Arredonda2): they go as they are.
    if (Tipo(c) == TipoBanco::Postgresql) {
        const QList<QPair<QString, Linha>> valores = linhas.values();
        const auto numero = [&](double v) { return QString::number(Arredonda2(c, v), 'f', 2); };
        const QString zero = u"0"_s;
        const QList<ColunaInsercao> colunas{{L("ACCMO_TABELA"), 4},      {L("ACCMO_RECURSO"), 15},     {L("ACCMO_DATA"), 8},
                                            {L("ACCMO_TEMPO_BRUTO"), 0}, {L("ACCMO_TEMPO_PROGR"), 0}, {L("ACCMO_TEMPO_IMPRE"), 0},
                                            {L("ACCMO_TEMPO_CAPAC"), 0}, {L("ACCMO_TEMPO_PLANE"), 0}, {L("ACCMO_TEMPO_OP"), 0}};
        for (const ListaDeValores& l : SqlInsercoesPorColunas(L("CPRACCMO"), colunas, valores.size(), [&](qsizetype i) {
                 const Linha& v = valores.at(i).second;
                 return QStringList{tabela, Chave(v.recurso), valores.at(i).first, numero(v.bruto), zero,
                                    numero(v.improdutivo), numero(v.capacidade), zero, zero};
             })) {
            c.bd().comando(l.sql + SqlConflitoCapacidade(c)).executa(QVector<QVariant>(l.valores.cbegin(), l.valores.cend()));
        }
        return;
    }
    const QString insere = L("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, "
                             "ACCMO_TEMPO_PROGR, ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, "
                             "ACCMO_TEMPO_OP) VALUES ");
    const QString linha = L("(?, ?, ?, ?, 0, ?, ?, 0, 0)");
    const QString t = ValorTexto(tabela);
    auto it = linhas.cbegin();
    EmLotes(linhas.size(), [&](int n) {
        QString sql = insere + linha;
        for (int i = 1; i < n; ++i)
            sql += L(", ") + linha;
        plat::Comando& cmd = c.bd().comando(sql + SqlConflitoCapacidade(c));
        int p = 0;
        for (; n-- > 0; ++it) {
            const Linha& l = it.value().second;
            for (const QVariant& v : {QVariant(t), QVariant(ValorTexto(Chave(l.recurso), 15)), QVariant(ValorTexto(it.value().first)),
                                      QVariant(Arredonda2(c, l.bruto)), QVariant(Arredonda2(c, l.improdutivo)),
                                      QVariant(Arredonda2(c, l.capacidade))})
                cmd.liga(p++, v);
        }
        cmd.executa();
    });
}

// The rows to write without those stored with the same three hours (both at two decimals): a row
// left out is not locked either, so recalculations of one range at the same time, which mostly
// find every row right, wait for no row of each other's. The rest keep their key order.
QMap<QString, QPair<QString, Linha>> SoAsDiferentes(QMap<QString, QPair<QString, Linha>> novas, const Mapa& guardadas)
{
    for (auto it = novas.begin(); it != novas.end();) {
        const auto g = guardadas.constFind(it.key());
        const Linha& l = it.value().second;
        if (g != guardadas.constEnd() && g->bruto == l.bruto && g->improdutivo == l.improdutivo && g->capacidade == l.capacidade)
            it = novas.erase(it);
        else
            ++it;
    }
    return novas;
}

int RecalculaConjunto(Contexto& c, const Selecao& s, const QVector<MaquinaDia>& dias, int& gravadas)
{
    gravadas = 0;
    if (dias.isEmpty())
        return 0;
    // Productive days of the period.
    QHash<QString, std::array<double, 9>> calendario;
    {
        auto rs = c.bd().consulta(L("SELECT ACALE_DATA") + ColunasHorasCalendario() +
                                  L(" FROM CPRACALE WHERE ACALE_DATA >= ") + SqlTexto(s.dataIni) +
                                  L(" AND ACALE_DATA <= ") + SqlTexto(s.dataFim) + L(" AND ACALE_SEQ_PROD <> '000'"));
        for (; !rs.eof(); rs.proximo())
            calendario.insert(rs.texto(0), HorasDoCalendario(c, rs));
    }
    // The machines of the work-centre range: per work centre and subcentre, and the
    // subcentres per work centre.
    QHash<QString, QStringList> maquinasDe;  // centro|subcentro -> machines
    QHash<QString, QStringList> subcentrosDe; // centro -> distinct subcentres
    {
        auto rs = c.bd().consulta(L("SELECT ACCTR_MAQUINA, ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO FROM CPRACCTR WHERE "
                                    "ACCTR_EMPRESA = ") +
                                  SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                                  L(" AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(s.centroIni, 15) +
                                  L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(s.centroFim, 15));
        for (; !rs.eof(); rs.proximo()) {
            const QString w = Chave(rs.texto(1)), sb = Chave(rs.texto(2));
            maquinasDe[w + QLatin1Char('|') + sb].append(Chave(rs.texto(0)));
            QStringList& subs = subcentrosDe[w];
            if (!subs.contains(sb))
                subs.append(sb);
        }
    }
    Mapa maq, sbct;
    CarregaExistentes(c, L(kTabelaMaquina), L("ACCTR_MAQUINA"), s, maq, true);
    CarregaExistentes(c, L(kTabelaSubcentro), L("ACCTR_SUB_CENTRO"), s, sbct, false);
    // The rows as stored, to leave out of the writes those already right.
    Mapa guardadasMaq, guardadasCtrb;
    const Mapa guardadasSbct = sbct;
    CarregaExistentes(c, L(kTabelaMaquina), L("ACCTR_MAQUINA"), s, guardadasMaq, false);
    CarregaExistentes(c, L(kTabelaCentro), L("ACCTR_CENTRO_TRAB"), s, guardadasCtrb, false);

    // The rows in the order the statements would write them; the last value of a row wins.
    QMap<QString, QPair<QString, Linha>> novasMaq, novasSbct, novasCtrb;
    auto gravado = [&](double v) { return Arredonda2(c, v); };
    for (int i = 0; i < dias.size(); ++i) {
        const MaquinaDia& d = dias.at(i);
        const auto cal = calendario.constFind(d.data);
        const Horas h = CalculaMaquinaDia(c, d.percentual, d.turnos,
                                          cal == calendario.constEnd() ? std::nullopt
                                                                       : std::optional<std::array<double, 9>>(*cal));
        const Linha lm{Chave(d.maquina), gravado(h.bruto), gravado(h.improdutivo), gravado(h.capacidade)};
        maq.insert(ChaveDia(d.maquina, d.data), lm);
        novasMaq.insert(ChaveDia(d.maquina, d.data), {d.data, lm});
        if (i + 1 < dias.size() && MesmoGrupo(d, dias.at(i + 1)))
            continue;

        const QString w = Chave(d.centro), sb = Chave(d.subcentro);
        Linha ls{sb};
        for (const QString& m : maquinasDe.value(w + QLatin1Char('|') + sb)) {
            const auto it = maq.constFind(ChaveDia(m, d.data));
            if (it != maq.constEnd()) {
                ls.bruto += it->bruto;
                ls.improdutivo += it->improdutivo;
                ls.capacidade += it->capacidade;
            }
        }
        ls = {sb, gravado(ls.bruto), gravado(ls.improdutivo), gravado(ls.capacidade)};
        sbct.insert(ChaveDia(sb, d.data), ls);
        novasSbct.insert(ChaveDia(sb, d.data), {d.data, ls});

        Linha lc{w};
        for (const QString& sub : subcentrosDe.value(w)) {
            const auto it = sbct.constFind(ChaveDia(sub, d.data));
            if (it != sbct.constEnd()) {
                lc.bruto += it->bruto;
                lc.improdutivo += it->improdutivo;
                lc.capacidade += it->capacidade;
            }
        }
        lc = {w, gravado(lc.bruto), gravado(lc.improdutivo), gravado(lc.capacidade)};
        novasCtrb.insert(ChaveDia(w, d.data), {d.data, lc});
    }
    const auto grava = [&](const char* tabela, const QMap<QString, QPair<QString, Linha>>& novas, const Mapa& guardadas) {
        const auto diferentes = SoAsDiferentes(novas, guardadas);
        gravadas += static_cast<int>(diferentes.size());
        GravaLote(c, L(tabela), diferentes);
    };
    grava(kTabelaMaquina, novasMaq, guardadasMaq);
    grava(kTabelaSubcentro, novasSbct, guardadasSbct);
    grava(kTabelaCentro, novasCtrb, guardadasCtrb);
    return static_cast<int>(dias.size());
}

// ---------------------------------------------------------------- as three statements

// A code written at its width with no trailing blanks of its own (as Pad(Chave(x))).
QString Largura(const Contexto& c, const QString& coluna, int largura)
{
    return SqlTextoNaLargura(c, coluna, largura);
}

// The machines of the work-centre range (and of the subcentre, when given).
QString FaixaMaquinas(const Contexto& c, const Selecao& s, bool comSubcentro, const QString& alias = QString())
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString w = a + L("ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND ") + a + L("ACCTR_UNIDADE = ") +
                SqlTexto(c.gUnidade, 8) + L(" AND ") + a + L("ACCTR_CENTRO_TRAB >= ") + SqlTexto(s.centroIni, 15) +
                L(" AND ") + a + L("ACCTR_CENTRO_TRAB <= ") + SqlTexto(s.centroFim, 15);
    if (comSubcentro && !s.subcentro.trimmed().isEmpty())
        w += L(" AND ") + a + L("ACCTR_SUB_CENTRO = ") + SqlTexto(s.subcentro, 15);
    return w;
}

// Whether a subcentre of the range lies under more than one work centre. Then the sums depend
// on the order the machine-days are gone through (a subcentre row is rewritten for each work
// centre, the last one staying), which only the row-by-row computation reproduces.
bool SubcentroEmVariosCentros(Contexto& c, const Selecao& s)
{
    return !c.bd()
                .consulta(L("SELECT ACCTR_SUB_CENTRO FROM CPRACCTR WHERE ") + FaixaMaquinas(c, s, false) +
                          L(" GROUP BY ACCTR_SUB_CENTRO HAVING COUNT(DISTINCT ACCTR_CENTRO_TRAB) > 1"))
                .eof();
}

const char* const kInsereCapacidade =
    "INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR, "
    "ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) ";
// The machine-days of the selection with their work centre and subcentre (W, SB, D).
QString SqlDiasSelecao(const Contexto& c, const Selecao& s)
{
    return L("SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB, ACTCT_DATA_INI AS D FROM CPRACCTR, "
             "CPRACTCT WHERE ") +
           FaixaMaquinas(c, s, true) +
           L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"
             " AND ACTCT_DATA_INI >= ") +
           SqlTexto(s.dataIni) + L(" AND ACTCT_DATA_INI <= ") + SqlTexto(s.dataFim);
}

// A subquery the planner keeps apart (" OFFSET 0" at its end, on PostgreSQL): a value it computes
// is a column of it outside, computed once. PostgreSQL puts QOR_DEC inline into a statement only
// when its argument is cheap, and the inline form reads its argument a dozen times: folded into
// the statement, QOR_DEC of an expression holding another (B - QOR_DEC(u x B, 2), a sum of
// rounded shift hours) runs as a function call for each row, and the NUMERIC columns turned into
// doubles at every reading (through their text). SQLite runs its own QOR_DEC either way and
// folds the subquery into the statement.
QString Apartada(const Contexto& c) { return Tipo(c) == TipoBanco::Postgresql ? L(" OFFSET 0") : QString(); }

// The rows of the selection as three INSERT ... SELECT ... ON CONFLICT: the machine-days, then
// the subcentre-days and the work-centre-days as sums of the rows below them, with the same
// arithmetic as CalculaMaquinaDia in the same order (each shift's capacity rounded before it is
// added, the shifts added from the first) and every written hour through QOR_DEC, the database's
// twin of SqlDecimal. A subcentre row sums the machines of the subcentre in the range; a work-centre
// row the subcentre rows of its subcentres (as stored once the subcentres are written). Each value
// is computed once, in a part of its own (Apartada): the utilisation and the shift hours as
// doubles, then gross B and capacity K, then R(u x B). Only the rows missing or changed are
// written (SqlSoAsDiferentes): recalculations at the same time of the same range, which mostly
// find every row right, then take no row and wait for none.
int RecalculaComandos(Contexto& c, const Selecao& s, int& gravadas)
{
    auto real = [&](const QString& coluna) { return SqlReal(c, coluna); };
    QString bruto, capac, colunas;
    for (int n = 1; n <= 9; ++n) {
        const QString t = u"ACTCT_NUM_TUR_%1"_s.arg(n, 2, 10, QLatin1Char('0'));
        const QString h = u"H%1"_s.arg(n);
        colunas += L(", ") + t + L(", COALESCE(") + real(u"ACALE_HOR_PROD_%1"_s.arg(n, 2, 10, QLatin1Char('0'))) +
                   L(", 0) AS ") + h;
        bruto += (n > 1 ? L(" + ") : QString()) + L("(CASE WHEN ") + t + L(" = 'S' THEN ") + h + L(" ELSE 0 END)");
        capac += (n > 1 ? L(" + ") : QString()) + L("(CASE WHEN ") + t + L(" = 'S' THEN QOR_DEC(U * ") + h +
                 L(", 2) ELSE 0 END)");
    }
    const QString juncao = L(" FROM CPRACCTR JOIN CPRACTCT ON ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND "
                             "ACTCT_MAQUINA = ACCTR_MAQUINA");
    const QString selecao = FaixaMaquinas(c, s, true) + L(" AND ACTCT_DATA_INI >= ") + SqlTexto(s.dataIni) +
                            L(" AND ACTCT_DATA_INI <= ") + SqlTexto(s.dataFim);
    const QString maquinas =
        L(kInsereCapacidade) + L("SELECT 'MAQN', N.R, N.D, N.B, 0, N.I, N.K, 0, 0 FROM (SELECT ") +
        Largura(c, L("ACCTR_MAQUINA"), 15) +
        L(" AS R, ACTCT_DATA_INI AS D, QOR_DEC(B, 2) AS B, QOR_DEC(B - UB, 2) AS I, QOR_DEC(K, 2) AS K FROM (SELECT "
          "ACCTR_MAQUINA, ACTCT_DATA_INI, B, QOR_DEC(U * B, 2) AS UB, K FROM (SELECT ACCTR_MAQUINA, ACTCT_DATA_INI, U, ") +
        bruto + L(" AS B, ") + capac + L(" AS K FROM (SELECT ACCTR_MAQUINA, ACTCT_DATA_INI, CASE WHEN ") +
        real(L("ACCTR_FATOR_APROV")) + L(" > 0 THEN ") + real(L("ACCTR_FATOR_APROV")) + L(" / 100.0 ELSE 1.0 END AS U") +
        colunas + juncao + L(" LEFT JOIN CPRACALE ON ACALE_DATA = ACTCT_DATA_INI AND ACALE_SEQ_PROD <> '000' WHERE ") +
        selecao + Apartada(c) + L(") X") + Apartada(c) + L(") Y") + Apartada(c) + L(") Z") + Apartada(c) + L(") N") +
        SqlSoAsDiferentes(L("MAQN")) + SqlConflitoCapacidade(c);
    const QString subcentros = SqlGravaSomas(
        c, L(kTabelaSubcentro), Largura(c, L("G.SB"), 15), L("G.D"),
        L(" FROM (") + SqlDiasSelecao(c, s) + L(") G JOIN CPRACCTR M ON ") + FaixaMaquinas(c, s, false, L("M")) +
            L(" AND M.ACCTR_CENTRO_TRAB = G.W AND M.ACCTR_SUB_CENTRO = G.SB JOIN CPRACCMO ON ACCMO_TABELA = 'MAQN' AND "
              "ACCMO_RECURSO = M.ACCTR_MAQUINA AND ACCMO_DATA = G.D GROUP BY G.W, G.SB, G.D"),
        QString(), true);
    const QString centros = SqlGravaSomas(
        c, L(kTabelaCentro), Largura(c, L("G.W"), 15), L("G.D"),
        L(" FROM (SELECT DISTINCT W, D FROM (") + SqlDiasSelecao(c, s) +
            L(") E) G JOIN (SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB FROM CPRACCTR WHERE ") +
            FaixaMaquinas(c, s, false) +
            L(") S ON S.W = G.W JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = S.SB AND ACCMO_DATA = G.D "
              "GROUP BY G.W, G.D"),
        QString(), true);
    // The rows written leave out those already right: the machine-days are counted apart.
    const int n = c.bd().consulta(L("SELECT COUNT(*)") + juncao + L(" WHERE ") + selecao).campo(0).toInt();
    gravadas = c.bd().executa(maquinas);
    gravadas += c.bd().executa(subcentros);
    gravadas += c.bd().executa(centros);
    return n;
}

// ---------------------------------------------------------------- the shifts of a subcentre

struct MaquinaTurnos {
    QString maquina;
    double fator = 1; // utilisation as a fraction
};

QString MaquinasDoCentro(const Contexto& c, const TurnosSubcentro& t, const QString& coluna)
{
    QString sql = L("SELECT ") + coluna + L(" FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                  L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_CENTRO_TRAB = ") +
                  Recurso(t.centro);
    if (!coluna.contains(QLatin1String("SUB_CENTRO")))
        sql += L(" AND ACCTR_SUB_CENTRO = ") + Recurso(t.subcentro);
    return sql;
}

// The machines of the work centre and subcentre with a shift row from the first to the last day;
// none: the reserve machine at 100 %.
QVector<MaquinaTurnos> MaquinasDosTurnos(Contexto& c, const TurnosSubcentro& t)
{
    QVector<MaquinaTurnos> r;
    auto rs = c.bd().consulta(MaquinasDoCentro(c, t, L("ACCTR_MAQUINA, ACCTR_FATOR_APROV")) +
                              L(" AND EXISTS (SELECT ACTCT_MAQUINA FROM CPRACTCT WHERE ACTCT_EMPRESA = ACCTR_EMPRESA AND "
                                "ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA AND ACTCT_DATA_INI >= ") +
                              SqlTexto(t.dias.first().data) + L(" AND ACTCT_DATA_INI <= ") +
                              SqlTexto(t.dias.last().data) + L(") ORDER BY ACCTR_MAQUINA"));
    for (; !rs.eof(); rs.proximo()) {
        const double percentual = ConverteNumero(c, rs.campo(1));
        // The percent as a fraction with four decimals, as the factor is kept.
        r.append({rs.texto(0), percentual > 0 ? std::round(percentual * 100.0) / 10000.0 : 1.0});
    }
    return r;
}

// The hours of a machine-day: gross, unproductive, capacity, before they are written.
Linha HorasTurnos(const Contexto& c, const MaquinaTurnos& m, const DiaTurnos& d, bool reserva)
{
    const double capacidade = reserva ? d.capacidadeReserva : m.fator * d.bruto;
    return {Chave(m.maquina), d.bruto, d.bruto - Arredonda2(c, m.fator * d.bruto), capacidade};
}

QString Flag(bool turno) { return turno ? L("S") : L("N"); }

const char* const kInsereTurnos =
    "INSERT INTO CPRACTCT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN, "
    "ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, ACTCT_NUM_TUR_06, "
    "ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09) VALUES ";

QString FlagsDoDia(const std::array<bool, 9>& turnos)
{
    QString s;
    for (int n = 0; n < 9; ++n)
        s += (n > 0 ? L(", ") : QString()) + u"ACTCT_NUM_TUR_%1 = "_s.arg(n + 1, 2, 10, QLatin1Char('0')) +
             SqlTexto(Flag(turnos[n]));
    return s;
}

void GravaTurnosConjunto(Contexto& c, const TurnosSubcentro& t, const QVector<MaquinaTurnos>& maquinas, bool reserva)
{
    // The shift rows.
    const QString linha = L("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const qsizetype dias = t.dias.size();
    qsizetype proxima = 0;
    EmLotes(maquinas.size() * dias, [&](int n) {
        QString sql = L(kInsereTurnos) + linha;
        for (int i = 1; i < n; ++i)
            sql += L(", ") + linha;
        plat::Comando& cmd = c.bd().comando(sql + SqlConflitoTurnos(c));
        int p = 0;
        for (; n-- > 0; ++proxima) {
            const QString& maq = maquinas.at(proxima / dias).maquina;
            const DiaTurnos& d = t.dias.at(proxima % dias);
            for (const QString& v : {ValorTexto(c.gEmpresa, 2), ValorTexto(c.gUnidade, 8), ValorTexto(Chave(maq), 10), d.data, d.data})
                cmd.liga(p++, v);
            for (bool turno : d.turnos)
                cmd.liga(p++, Flag(turno));
        }
        cmd.executa();
    });
    // The machine rows.
    QMap<QString, QPair<QString, Linha>> linhas;
    for (const MaquinaTurnos& m : maquinas)
        for (const DiaTurnos& d : t.dias)
            linhas.insert(ChaveDia(m.maquina, d.data), {d.data, HorasTurnos(c, m, d, reserva)});
    GravaLote(c, L(kTabelaMaquina), linhas);
    // The subcentre and work-centre rows of the days as sums of the rows below them.
    QString datas;
    for (const DiaTurnos& d : t.dias)
        datas += (datas.isEmpty() ? QString() : L(", ")) + SqlTexto(d.data);
    c.bd().executa(SqlGravaSomas(c, L(kTabelaSubcentro), Recurso(t.subcentro), L("ACCMO_DATA"),
                                 L(" FROM CPRACCMO WHERE ACCMO_TABELA = 'MAQN' AND ACCMO_DATA IN (") + datas +
                                     L(") AND ACCMO_RECURSO IN (") + MaquinasDoCentro(c, t, L("ACCTR_MAQUINA")) +
                                     L(") GROUP BY ACCMO_DATA")));
    c.bd().executa(SqlGravaSomas(c, L(kTabelaCentro), Recurso(t.centro), L("ACCMO_DATA"),
                                 L(" FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_DATA IN (") + datas +
                                     L(") AND ACCMO_RECURSO IN (") + MaquinasDoCentro(c, t, L("ACCTR_SUB_CENTRO")) +
                                     L(") GROUP BY ACCMO_DATA")));
}

void GravaTurnosPorComando(Contexto& c, const TurnosSubcentro& t, const QVector<MaquinaTurnos>& maquinas,
                           bool reserva)
{
    const QString e = SqlTexto(c.gEmpresa, 2), u = SqlTexto(c.gUnidade, 8);
    for (const MaquinaTurnos& m : maquinas)
        for (const DiaTurnos& d : t.dias) {
            const QString onde = L(" WHERE ACTCT_EMPRESA = ") + e + L(" AND ACTCT_UNIDADE = ") + u +
                                 L(" AND ACTCT_MAQUINA = ") + SqlTexto(Chave(m.maquina), 10) +
                                 L(" AND ACTCT_DATA_INI = ") + SqlTexto(d.data);
            if (c.bd().consulta(L("SELECT ACTCT_MAQUINA FROM CPRACTCT") + onde).eof()) {
                QString valores;
                for (bool turno : d.turnos)
                    valores += L(", ") + SqlTexto(Flag(turno));
                c.bd().executa(L(kInsereTurnos) + L("(") + e + L(", ") + u + L(", ") +
                               SqlTexto(Chave(m.maquina), 10) + L(", ") + SqlTexto(d.data) + L(", ") +
                               SqlTexto(d.data) + valores + L(")"));
            } else {
                c.bd().executa(L("UPDATE CPRACTCT SET ") + FlagsDoDia(d.turnos) + onde);
            }
            const Linha h = HorasTurnos(c, m, d, reserva);
            GravaLinha(c, L(kTabelaMaquina), m.maquina, d.data, h.bruto, h.improdutivo, h.capacidade);
        }
    for (const DiaTurnos& d : t.dias)
        GravaGrupoPorComando(c, MaquinaDia{t.centro, t.subcentro, QString(), d.data, {}, 0});
}

// The outcome of a write that failed.
void Falhou(Resultado& r, const plat::Erro& e)
{
    r.maquinasDia = 0;
    r.erro = e;
    if (e.numero() == plat::ErroRegistroBloqueado)
        r.desfecho = Desfecho::Bloqueado;
    else if (ErroExclusaoRecusada(e))
        r.desfecho = Desfecho::Recusado;
    else
        r.desfecho = Desfecho::Falha;
}

} // namespace

double Arredonda2(const Contexto&, double valor)
{
    // SqlDecimal rounds the shortest decimal text of the value half up; the same digits come
    // from the shortest fixed text here without building strings (a recalculation rounds each
    // hour of every machine-day). Negative, not finite or very large values take the formatter.
    if (valor == 0)
        return 0;
    if (valor > 0 && valor < 1e12) {
        char buf[64];
        const auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
        if (erro == std::errc()) {
            long long centavos = 0;
            const char* p = buf;
            for (; p < fim && *p != '.'; ++p)
                centavos = centavos * 10 + (*p - '0');
            int casas = 0;
            bool sobe = false;
            if (p < fim)
                ++p;
            for (; p < fim && casas < 3; ++p, ++casas) {
                if (casas < 2)
                    centavos = centavos * 10 + (*p - '0');
                else
                    sobe = *p >= '5';
            }
            for (; casas < 2; ++casas)
                centavos *= 10;
            return double(centavos + (sobe ? 1 : 0)) / 100.0;
        }
    }
    return SqlDecimal(valor, 2).toDouble();
}

Horas CalculaMaquinaDia(const Contexto& c, double percentual, const std::array<bool, 9>& turnos,
                        const std::optional<std::array<double, 9>>& horasTurno)
{
    const double u = percentual > 0 ? percentual / 100.0 : 1.0;
    Horas h;
    if (horasTurno) {
        for (int n = 0; n < 9; ++n)
            if (turnos[n]) {
                h.capacidade += Arredonda2(c, u * (*horasTurno)[n]);
                h.bruto += (*horasTurno)[n];
            }
    }
    h.improdutivo = h.bruto - Arredonda2(c, u * h.bruto);
    return h;
}

namespace {

// The key of a selection in CAPACIDADECALCULO, as the reads of the recalculation compare it.
QString OndeCalculo(const Contexto& c, const Selecao& s)
{
    return L(" WHERE EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND DATA_INI = ") + SqlTexto(s.dataIni, 8) + L(" AND DATA_FIM = ") + SqlTexto(s.dataFim, 8) +
           L(" AND CENTRO_INI = ") + SqlTexto(s.centroIni, 15) + L(" AND CENTRO_FIM = ") + SqlTexto(s.centroFim, 15) +
           L(" AND SUBCENTRO = ") + SqlTexto(s.subcentro.trimmed().isEmpty() ? QString() : s.subcentro, 15);
}

// The number the writers of what the recalculation reads raise: on PostgreSQL the sequence each
// of their statements draws from (0 before the first), on SQLite CAPACIDADEVERSAO's.
QString SqlVersao(const Contexto& c)
{
    return Tipo(c) == TipoBanco::Postgresql
               ? L("(SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM CAPACIDADEVERSAO_SEQ)")
               : L("(SELECT VERSAO FROM CAPACIDADEVERSAO WHERE ID = 1)");
}

// The machine-days of the selection when a recalculation of it found every row right and nothing
// it reads was written since (the number is the one it kept): one read.
std::optional<int> SemMudanca(Contexto& c, const Selecao& s)
{
    auto rs = c.bd().consulta(L("SELECT MAQUINAS_DIA FROM CAPACIDADECALCULO") + OndeCalculo(c, s) +
                              L(" AND VERSAO = ") + SqlVersao(c));
    if (rs.eof())
        return std::nullopt;
    return rs.campo(0).toInt();
}

// Before a recalculation reads: CAPACIDADEVERSAO's row for update, which every writer of what it
// reads takes for share before its first row (on PostgreSQL; on SQLite the transaction holds the
// database), so it waits for the writers under way and nothing it reads changes until it ends.
// On PostgreSQL its own statements draw the number too (every statement of those tables does):
// while it holds the row no one else draws, so what the number rises by until its end is its own.
long long TomaVersao(Contexto& c)
{
    // A number's row written again starts over on SQLite: the selections kept under the old one go.
    if (c.bd().consulta(L("SELECT COUNT(*) FROM CAPACIDADEVERSAO WHERE ID = 1")).campo(0).toInt() == 0) {
        c.bd().executa(L("DELETE FROM CAPACIDADECALCULO"));
        c.bd().executa(L("INSERT INTO CAPACIDADEVERSAO (ID, VERSAO) VALUES (1, 0) ON CONFLICT (ID) DO NOTHING"));
    }
    if (Tipo(c) == TipoBanco::Postgresql)
        (void)c.bd().consulta(L("SELECT VERSAO FROM CAPACIDADEVERSAO WHERE ID = 1 FOR UPDATE"));
    return c.bd().consulta(L("SELECT ") + SqlVersao(c)).campo(0).toLongLong();
}

// After the writes: a recalculation that wrote rows raises the number (the rows it wrote are
// read by the others); one that wrote none keeps its selection under the number it ends with.
// Its own statements that wrote nothing may have raised the number since it began, and no one
// else could: the selections kept under the number it began with are as right under the new
// one and are carried over; those kept under an older one are dropped.
void FechaVersao(Contexto& c, const Selecao& s, long long versao, int gravadas, int maquinasDia)
{
    if (gravadas > 0) {
        if (Tipo(c) == TipoBanco::Postgresql)
            (void)c.bd().consulta(L("SELECT nextval('capacidadeversao_seq')"));
        else
            c.bd().executa(L("UPDATE CAPACIDADEVERSAO SET VERSAO = VERSAO + 1 WHERE ID = 1"));
        return;
    }
    const long long agora = c.bd().consulta(L("SELECT ") + SqlVersao(c)).campo(0).toLongLong();
    if (agora != versao)
        c.bd().executa(L("UPDATE CAPACIDADECALCULO SET VERSAO = ") + QString::number(agora) + L(" WHERE VERSAO = ") +
                       QString::number(versao));
    c.bd().executa(L("DELETE FROM CAPACIDADECALCULO WHERE VERSAO <> ") + QString::number(agora));
    c.bd().executa(L("DELETE FROM CAPACIDADECALCULO") + OndeCalculo(c, s));
    c.bd().executa(L("INSERT INTO CAPACIDADECALCULO (EMPRESA, UNIDADE, DATA_INI, DATA_FIM, CENTRO_INI, CENTRO_FIM, SUBCENTRO, "
                     "VERSAO, MAQUINAS_DIA) VALUES (") +
                   SqlTexto(c.gEmpresa, 2) + L(", ") + SqlTexto(c.gUnidade, 8) + L(", ") + SqlTexto(s.dataIni, 8) + L(", ") +
                   SqlTexto(s.dataFim, 8) + L(", ") + SqlTexto(s.centroIni, 15) + L(", ") + SqlTexto(s.centroFim, 15) +
                   L(", ") + SqlTexto(s.subcentro.trimmed().isEmpty() ? QString() : s.subcentro, 15) + L(", ") +
                   QString::number(agora) + L(", ") + QString::number(maquinasDia) + L(")"));
}

} // namespace

Resultado RecalculaCapacidade(Contexto& c, const Selecao& s, Gravacao modo)
{
    Resultado r;
    try {
        if (const std::optional<int> n = SemMudanca(c, s)) {
            r.maquinasDia = *n;
            return r;
        }
        plat::Transacao t(c.bd());
        const long long versao = TomaVersao(c);
        // Another recalculation of the selection, which this one waited for, may have found every
        // row right.
        if (const std::optional<int> n = SemMudanca(c, s)) {
            t.confirma();
            r.maquinasDia = *n;
            return r;
        }
        int gravadas = 0;
        const bool conjunto = modo == Gravacao::Conjunto || (modo == Gravacao::Automatica && TipoDaPlataforma(c));
        if (conjunto && TipoDaPlataforma(c) && !SubcentroEmVariosCentros(c, s)) {
            r.maquinasDia = RecalculaComandos(c, s, gravadas);
            FechaVersao(c, s, versao, gravadas, r.maquinasDia);
            t.confirma();
            return r;
        }
        QVector<MaquinaDia> dias;
        {
            auto rs = c.bd().consulta(SqlMaquinasDia(c, s));
            const bool juntos = TipoDaPlataforma(c);
            for (; !rs.eof(); rs.proximo()) {
                MaquinaDia d;
                // Columns in the order of SqlMaquinasDia: work centre, subcentre, machine, first
                // date, then the shifts (one text, or the last date and nine flags), utilisation.
                d.centro = rs.texto(0);
                d.subcentro = rs.texto(1);
                d.maquina = rs.texto(2);
                d.data = rs.texto(3);
                if (juntos) {
                    const QString t = rs.texto(4);
                    for (int n = 0; n < 9; ++n)
                        d.turnos[n] = t.size() > n && t.at(n) == QLatin1Char('S');
                    d.percentual = ConverteNumero(c, rs.campo(5));
                } else {
                    for (int n = 0; n < 9; ++n)
                        d.turnos[n] = rs.texto(5 + n) == QLatin1String("S");
                    d.percentual = ConverteNumero(c, rs.campo(14));
                }
                dias.append(d);
            }
        }
        r.maquinasDia = conjunto ? RecalculaConjunto(c, s, dias, gravadas) : RecalculaPorComando(c, dias, gravadas);
        FechaVersao(c, s, versao, gravadas, r.maquinasDia);
        t.confirma();
    } catch (const plat::Erro& e) {
        Falhou(r, e);
    } catch (const std::exception& e) {
        Falhou(r, plat::Erro(0, QString::fromLocal8Bit(e.what())));
    }
    return r;
}

Resultado GravaTurnos(Contexto& c, const TurnosSubcentro& t, Gravacao modo)
{
    Resultado r;
    if (t.dias.isEmpty())
        return r;
    try {
        plat::Transacao tr(c.bd());
        QVector<MaquinaTurnos> maquinas = MaquinasDosTurnos(c, t);
        const bool reserva = maquinas.isEmpty();
        if (reserva)
            maquinas.append({t.maquinaReserva, 1.0});
        const bool conjunto = modo == Gravacao::Conjunto || (modo == Gravacao::Automatica && TipoDaPlataforma(c));
        if (conjunto)
            GravaTurnosConjunto(c, t, maquinas, reserva);
        else
            GravaTurnosPorComando(c, t, maquinas, reserva);
        tr.confirma();
        r.maquinasDia = static_cast<int>(maquinas.size() * t.dias.size());
    } catch (const plat::Erro& e) {
        Falhou(r, e);
    } catch (const std::exception& e) {
        Falhou(r, plat::Erro(0, QString::fromLocal8Bit(e.what())));
    }
    return r;
}

namespace {

// "ON CONFLICT (key) DO UPDATE SET c = excluded.c, ... WHERE c IS DISTINCT FROM excluded.c OR ...".
// A "WHERE 1 = 1" must end the SELECT before it: SQLite reads ON after a bare FROM list as a join.
QString SqlConflito(const Contexto& c, const QString& tabela, const QString& chave, const QStringList& colunas, bool texto)
{
    QString sets, diferentes;
    for (const QString& col : colunas) {
        const QString nova = L("excluded.") + col;
        sets += (sets.isEmpty() ? QString() : L(", ")) + col + L(" = ") + nova;
        diferentes += (diferentes.isEmpty() ? QString() : L(" OR ")) + SqlDiferente(c, tabela + L(".") + col, nova, texto);
    }
    return L(" ON CONFLICT (") + chave + L(") DO UPDATE SET ") + sets + L(" WHERE ") + diferentes;
}

} // namespace

QString SqlSoAsDiferentes(const QString& tabela)
{
    return L(" WHERE NOT EXISTS (SELECT 1 FROM CPRACCMO O WHERE O.ACCMO_TABELA = ") + SqlTexto(tabela) +
           L(" AND O.ACCMO_RECURSO = N.R AND O.ACCMO_DATA = N.D AND O.ACCMO_TEMPO_BRUTO = N.B AND O.ACCMO_TEMPO_IMPRE = N.I"
             " AND O.ACCMO_TEMPO_CAPAC = N.K) ORDER BY N.R, N.D");
}

QString SqlConflitoCapacidade(const Contexto& c)
{
    return SqlConflito(c, L("CPRACCMO"), L("ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA"),
                       {L("ACCMO_TEMPO_BRUTO"), L("ACCMO_TEMPO_IMPRE"), L("ACCMO_TEMPO_CAPAC")}, false);
}

QString SqlGravaSomas(const Contexto& c, const QString& tabela, const QString& recurso, const QString& data,
                      const QString& origem, const QString& linhas, bool soAsDiferentes)
{
    const auto soma = [&](const char* coluna) { return SqlReal(c, L("SUM(") + linhas + L(coluna) + L(")")); };
    return L(kInsereCapacidade) + L("SELECT ") + SqlTexto(tabela) +
           L(", N.R, N.D, N.B, 0, N.I, N.K, 0, 0 FROM (SELECT S.R, S.D, QOR_DEC(S.B, 2) AS B, QOR_DEC(S.I, 2) AS I, "
             "QOR_DEC(S.K, 2) AS K FROM (SELECT ") +
           recurso + L(" AS R, ") + data + L(" AS D, ") + soma("ACCMO_TEMPO_BRUTO") + L(" AS B, ") +
           soma("ACCMO_TEMPO_IMPRE") + L(" AS I, ") + soma("ACCMO_TEMPO_CAPAC") + L(" AS K") + origem + L(") S") +
           Apartada(c) + L(") N") + (soAsDiferentes ? SqlSoAsDiferentes(tabela) : L(" WHERE 1 = 1")) +
           SqlConflitoCapacidade(c);
}

QString SqlConflitoTurnos(const Contexto& c)
{
    QStringList flags;
    for (int n = 1; n <= 9; ++n)
        flags << u"ACTCT_NUM_TUR_%1"_s.arg(n, 2, 10, QLatin1Char('0'));
    return SqlConflito(c, L("CPRACTCT"), L("ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI"), flags, true);
}

std::optional<Falha> FalhaDe(const Resultado& r)
{
    switch (r.desfecho) {
    case Desfecho::Ok:
        break;
    case Desfecho::Bloqueado:
        return Falha::deAviso(kMsgBloqueado);
    case Desfecho::Recusado:
        return Falha::deAviso(kMsgRelacionado);
    case Desfecho::Falha:
        return Falha::deErro(r.erro.value_or(plat::Erro(0, QString())));
    }
    return std::nullopt;
}

} // namespace qor::capacidade
