// Row values are built with plain QString concatenation (values of brace lists must be QStrings).
#undef QT_USE_QSTRINGBUILDER

#include "tools/gerador/Planta.h"

#include "common/base/Sql.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "schema/Esquema.h"
#include "tools/gerador/Gravador.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

const QString kEmp = u"01"_s;
const QString kUni = u"UN01"_s;
const QString kZeroData = u"00000000"_s;
const QString kZeroHora = u"0000000000"_s;
const QString kHoraInicio = u"0001000000"_s;
// Open orders' operations programmed inside a shift: two orders in three start their operations
// in the morning shift or in the afternoon shift; the others at the day's first minute.
const QString kHorasProgramadas[] = {kHoraInicio, u"0700000000"_s, u"1530000000"_s};
// The product of the demo without stock parameters (with forecast rows).
const QString kSemParametros = u"PA-90003"_s;
// Running day numbers count from 1 January 2000 (day 1).
const qint64 kDiaZero = QDate(1999, 12, 31).toJulianDay();

QString d8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }
QString num(long long n, int largura) { return QString::number(n).rightJustified(largura, QLatin1Char('0')); }
QString txt(const char* s) { return QString::fromUtf8(s); }
double arred(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// Sizes of the plant for a scale.
struct Tamanho {
    int produtos, submontagens, comprados, subcentros, fornecedores, clientes;
    int semanasAntes, semanasDepois; // MSV deliveries around the reference week
    int semanasMrp;                  // future weeks processed by the MRP run (event trees)
    int semanasOrdens;               // future weeks with production orders
    int diasCapAntes, diasCapDepois; // window of machine shifts and daily capacity
    int semanasPassadasMrp;          // past weeks whose open or finalised deliveries keep events
    int copiasPct;                   // share of dates with a second delivery of another priority
    int encerradasPct;               // share of shipped deliveries with a closed production order
};

Tamanho tamanho(int escala)
{
    if (escala <= 1)
        return {24, 30, 50, 16, 8, 10, 8, 20, 20, 6, 28, 182, 8, 6, 50};
    return {50 * escala, 60 * escala, 90 * escala, 3 * escala, escala, 2 * escala, 8, 20, 1, 2, 14, 120, 3, 80, 35};
}

// The generator's own pseudo-random sequence: same seed, same plant.
class Sorteio {
public:
    explicit Sorteio(unsigned semente) : g_(semente) {}
    // Whole number between a and b, both included.
    int entre(int a, int b) { return a + int(g_() % unsigned(b - a + 1)); }
    double real(double a, double b) { return a + (b - a) * (double(g_()) / double(std::mt19937::max())); }
    bool chance(int porCento) { return int(g_() % 100u) < porCento; }
    template <typename T> const T& um(const QVector<T>& v) { return v[entre(0, int(v.size()) - 1)]; }

private:
    std::mt19937 g_;
};

struct Dia {
    QDate data;
    bool producao = false;
    bool administrativo = false;
    int seqProd = 0;
    int seqAdm = 0;
};

struct Operacao {
    QString codigo;     // "0010"
    QString prioridade; // "00" primary, "01" alternative
    int subcentro = 0;
    double preparacao = 0, execucao = 0, lote = 1;
    QString operadores;
    QString qualificacao;
};

struct Componente {
    int item = 0;
    double qtd = 1;
    QString sequencia;
    QString operacao;
    QString revisao = u"01"_s; // the component's revision
};

enum class Tipo { Produto, Submontagem, Comprado, Fantasma };

struct Item {
    QString codigo;
    QString descricao;
    QString familia; // commodity code
    QString um;
    Tipo tipo = Tipo::Comprado;
    QString procedencia;
    double preco = 0;
    int ciclo = 0, prazo = 0;
    QString comprador, planejador;
    QVector<Componente> estrutura;
    QVector<Operacao> roteiro; // primary and alternative operations
    int loteSeq = 0;           // quality lots made so far
    double base = 0;           // products: usual quantity of a weekly delivery
};

struct Subcentro {
    QString codigo, tipo, centro, descricao;
    bool gargalo = false;
    int turnos = 2;
    QVector<QString> maquinas;
    QVector<double> fatores;
    QVector<QString> centros; // each machine's work centre (the subcentre's, but for one cell)
    // Days with shifts, when not the plant's window of shifts and capacity.
    QDate inicioTurnos, fimTurnos;
};

struct Evento {
    long long numero = 0;
    long long superior = 0;
    int item = 0, itemPai = -1;
    int nivel = 1;
    long long inferior = 0;
    QString sequencia;
    int inicio = 0, termino = 0;
    double estrut = 1, bruta = 0, nec = 0;
    bool firme = false;
};

struct Entrega {
    QString aplicacao;
    int produto = 0;
    QDate contrato, prevista;
    QString prioridade;
    double original = 0, encomendada = 0, entregue = 0;
    QString status;
    long long primEvento = 0;
};

class Planta {
public:
    Planta(plat::BancoDados& bd, int escala, const QDate& hoje)
        : bd_(bd), t_(tamanho(escala)), hoje_(hoje), s_(20261213u), horasApontadas_(escala > 1)
    {
    }

    ResumoPlanta escreve()
    {
        const esquema::Motor motor = esquema::motorDaConexao(bd_.stringConexao());
        // A large page cache while the plant is written (SQLite).
        if (motor == esquema::Motor::SQLite)
            bd_.executa(u"PRAGMA cache_size = -262144"_s);
        // The demand summary is computed once at the end, not pair by pair as rows are written.
        esquema::suspendeResumoDemanda(bd_, motor);
        calendario();
        codigos();
        subcentros();
        itens();
        capacidade();
        estoque();
        msv();
        demonstracaoNivelamento();
        demonstracaoAnalises();
        const long long linhasMrp = demandaMrp();
        compras();
        vendas();
        versaoENotas();
        finaliza();
        saldosProgramacao();
        previsao();
        cotas();
        geracaoOrdens();
        descarregaTodos();
        esquema::refazResumoDemanda(bd_, motor);
        // One entry per table (a table may have had several writers).
        ResumoPlanta r;
        for (const auto& g : gravadores_) {
            auto it = std::find_if(r.tabelas.begin(), r.tabelas.end(),
                                   [&](const auto& t) { return t.first == g->tabela(); });
            if (it == r.tabelas.end())
                r.tabelas.append({g->tabela(), g->linhas()});
            else
                it->second += g->linhas();
        }
        r.tabelas.append({u"DEMANDAMRP"_s, linhasMrp});
        return r;
    }

private:
    Gravador& grava(const QString& tabela, const QStringList& colunas)
    {
        gravadores_.push_back(std::make_unique<Gravador>(bd_, tabela, colunas, [this] { descarregaTodos(); }));
        return *gravadores_.back();
    }
    // The rows every writer keeps, in the order the writers were made (a parent table before
    // the tables that refer to it); before any other statement reads or writes the tables.
    void descarregaTodos()
    {
        for (const auto& g : gravadores_)
            g->descarrega();
    }
    Gravador& grava(const char* tabela, const char* colunas)
    {
        return grava(QString::fromLatin1(tabela), QString::fromLatin1(colunas).split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    // The columns the plant writes of the tables several of its writers fill.
    Gravador& grava(const char* tabela)
    {
        static const std::pair<const char*, const char*> colunas[] = {
            {"ADMAESTQ", "AESTQ_EMPRESA,AESTQ_UNIDADE,AESTQ_COD_ITEM,AESTQ_LOCALIZACAO,AESTQ_QTD_ESTOQUE"},
            {"ADMAPEST",
             "APEST_EMPRESA,APEST_UNIDADE,APEST_COD_ITEM,APEST_PLANEJADOR,APEST_CICLO_FAB,"
             "APEST_PRZ_ENTREGA,APEST_LT_ECONOMICO,APEST_LOTE_MAXIMO,APEST_PED_MULTIPLO,"
             "APEST_ESTQ_MINIMO,APEST_ESTQ_MAXIMO,APEST_PONTO_RESSUP,APEST_PER_PEDIDOS,APEST_TIPO_APLC,"
             "APEST_IND_RES_ESTQ,APEST_ANTECIPACAO,APEST_TEMPO_LT_ECO"},
            {"CPRASQPR", "ASQPR_SUBCENTRO,ASQPR_COD_ITEM,ASQPR_REV_ITEM,ASQPR_SEQUENCIA"},
            {"CSTADCIT",
             "ADCIT_EMPRESA,ADCIT_UNIDADE,ADCIT_COD_ITEM,ADCIT_DESTINO,ADCIT_CONTA_REC,"
             "ADCIT_CLASS_FISCAL"},
            {"DEMANDAMSV",
             "CODIGOEMP,CODIGOUNIDADE,APLICACAO,PRODUTO,REVISAO,PERIODO,OPERACAO,SUBCENTRO,PREPARACAO,"
             "EXECUCAO,LOTE_PROD,NRO_OPERADOR"},
            {"ENGAESTE",
             "AESTE_COD_PRODUTO,AESTE_REV_PRODUTO,AESTE_COD_COMP,AESTE_REV_COMP,AESTE_QNT_UTIL,"
             "AESTE_SEQUENCIA,AESTE_OPERACAO"},
            {"ENGAFOSC",
             "AFOSC_COD_ITEM,AFOSC_REV_ITEM,AFOSC_REV_FO,AFOSC_OPERACAO,AFOSC_PRIO_SCT,AFOSC_SUBCENTRO,"
             "AFOSC_QUALIFICACAO,AFOSC_PREPARACAO,AFOSC_EXECUCAO,AFOSC_LT_PRODUCAO,AFOSC_QUANTIDADE,"
             "AFOSC_PERC,AFOSC_NRO_OPERADOR"},
            {"ENGAIREV", "AIREV_COD_ITEM,AIREV_REV_ITEM,AIREV_DATA_REVISAO,AIREV_DATA_EFE"},
            {"ENGAITCD", "AITCD_COD_ITEM,AITCD_DESCRICAO,AITCD_COMMC_CODE,AITCD_UNID_MEDIDA,AITCD_STS_DOCUM"},
            {"ENGAITDT",
             "AITDT_EMPRESA,AITDT_UNIDADE,AITDT_COD_ITEM,AITDT_RV_LIB,AITDT_PROCEDENCIA,"
             "AITDT_COMPRADOR,AITDT_REV_DESC"},
            {"GRLATABS", "ATABS_TABELA,ATABS_CODIGO_ALFA,ATABS_DESCRICAO,ATABS_DESC_ABREV"},
            {"VNDADFIT", "ADFIT_COD_ITEM,ADFIT_FAM_VENDA"},
            {"VNDAMSET",
             "AMSET_EMPRESA,AMSET_UNIDADE,AMSET_APLICACAO,AMSET_PRODUTO,AMSET_REV,AMSET_ENTRE_CONT,"
             "AMSET_PRIORIDADE,AMSET_QTD_ORIGINAL,AMSET_QTD_ENC,AMSET_QTD_ENTREGUE,AMSET_ENTREG_PREV,"
             "AMSET_INICIO_PROJ,AMSET_MOEDA,AMSET_VALOR_ENC,AMSET_FLAGS,AMSET_PRIM_EVENTO,"
             "AMSET_OVER_LAPYNG,AMSET_AJUSTA_DATA,AMSET_ANTECIPA_INI,AMSET_REPLANEJA_DT,"
             "AMSET_USA_PREV_CON,AMSET_FLAGS_CM"},
            {"VNDAMSVN",
             "AMSVN_EMPRESA,AMSVN_UNIDADE,AMSVN_APLICACAO,AMSVN_PRODUTO,AMSVN_REV,AMSVN_TIPO_EMP,"
             "AMSVN_CLIENTE,AMSVN_RESPONSAVEL,AMSVN_AFM,AMSVN_DATA_CAD,AMSVN_COD_PROJETO,AMSVN_FLAGS"},
            {"VNDAPECD",
             "APECD_EMPRESA,APECD_UNIDADE,APECD_PEDIDO,APECD_TIPO_CLI,APECD_CLIENTE,APECD_AFM,"
             "APECD_DATA_CADAST,APECD_DATA_EMISSAO,APECD_DESTINO,APECD_MULTA"},
            {"VNDAPEIT",
             "APEIT_EMPRESA,APEIT_UNIDADE,APEIT_PEDIDO,APEIT_LINHA,APEIT_COD_ITEM,APEIT_REV_ITEM,"
             "APEIT_APLICACAO"},
            {"VNDAPEPC",
             "APEPC_EMPRESA,APEPC_UNIDADE,APEPC_PEDIDO,APEPC_LINHA,APEPC_PARCELA,APEPC_DATA_CONTR,"
             "APEPC_DATA_PREV,APEPC_PRIORIDADE,APEPC_STATUS,APEPC_QTD_PEDIDA,APEPC_QTD_ENTREGUE,"
             "APEPC_QTD_RESERVADA,APEPC_QTD_PAGA,APEPC_MOEDA,APEPC_VALOR_ENC,APEPC_DATA_LIBE,"
             "APEPC_DATA_CANCEL"},
        };
        for (const auto& [nome, lista] : colunas)
            if (qstrcmp(nome, tabela) == 0)
                return grava(tabela, lista);
        throw plat::Erro(3000, u"Tabela sem colunas no gerador: "_s + QString::fromLatin1(tabela),
                         u"Gerador"_s);
    }

    // ---- sales forecast ---------------------------------------------------------------------
    // Each product over the six months after the reference month, on each month's first
    // production day: most rows to be firmed (every fourth product's with decimals), some
    // firmed, some adjusted to zero. A sequence of its own, so the rest of the plant stays as it
    // was.
    void previsao()
    {
        auto& dem = grava("DEMANDAMPS", "CODIGOEMP,PRODUTO,PERIODO,QTDPREVISTA,QTDAJUSTADA,SALDOESTOQUE,SALDOCOMPRAS,"
                                        "SALDOPRODUCAO,SALDOVENDAS,DATAATUAL,CODIGOMATRICULA,FIRME");
        Sorteio s(20261214u);
        const QDate primeiro(hoje_.year(), hoje_.month(), 1);
        for (int k = 1; k <= 6; ++k) {
            const QDate periodo = proximoProd(primeiro.addMonths(k));
            if (!noCalendario(periodo))
                continue;
            for (int p = 0; p < t_.produtos; ++p) {
                const Item& prod = itens_[p];
                double qtd = arred(std::max(1.0, prod.base) * 4.0 * s.real(0.8, 1.2), 0);
                const QString firme = s.chance(15) ? u"S"_s : u"N"_s;
                // Every fourth product's forecast still to be firmed has decimals.
                if (firme == QLatin1String("N") && p % 4 == 1)
                    qtd += 0.25 * k;
                const double ajustada = s.chance(10) ? 0.0 : qtd;
                dem({kEmp, prod.codigo, d8(periodo), qtd, ajustada, 0.0, 0.0, 0.0, 0.0, d8(hoje_), u"DEMO"_s,
                     firme});
            }
            // The product without stock parameters, to be firmed, with decimals.
            dem({kEmp, kSemParametros, d8(periodo), 12.5 * k, 12.5 * k, 0.0, 0.0, 0.0, 0.0, d8(hoje_), u"DEMO"_s,
                 u"N"_s});
        }
    }

    // ---- sales quotas -----------------------------------------------------------------------
    // Every second product has a quota for each of the three months after the reference month,
    // over the whole month, some with decimals. A sequence of its own.
    void cotas()
    {
        auto& cota = grava("VNDACOTA", "ACOTA_EMPRESA,ACOTA_COD_ITEM,ACOTA_DATA_INI,ACOTA_DATA_FIN,ACOTA_QUANTIDADE");
        Sorteio s(20261215u);
        const QDate primeiro(hoje_.year(), hoje_.month(), 1);
        for (int k = 1; k <= 3; ++k) {
            const QDate inicio = primeiro.addMonths(k);
            for (int p = 0; p < t_.produtos; p += 2) {
                const Item& prod = itens_[p];
                const double qtd = arred(std::max(1.0, prod.base) * 3.0 * s.real(0.8, 1.2), s.chance(30) ? 2 : 0);
                cota({kEmp, prod.codigo, d8(inicio), d8(inicio.addMonths(1).addDays(-1)), qtd});
            }
        }
    }

    // ---- calendar -------------------------------------------------------------------------

    static bool feriado(const QDate& d)
    {
        static const int fixos[][2] = {{1, 1}, {4, 21}, {5, 1}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}};
        for (const auto& f : fixos)
            if (d.month() == f[0] && d.day() == f[1])
                return true;
        return false;
    }

    int indice(const QDate& d) const { return int(d.toJulianDay() - inicioCal_.toJulianDay()); }
    bool noCalendario(const QDate& d) const { return d >= inicioCal_ && d <= fimCal_; }
    static int seq(const QDate& d) { return int(d.toJulianDay() - kDiaZero); }
    QDate dataSeq(int n) const { return QDate::fromJulianDay(kDiaZero + n); }
    bool producao(const QDate& d) const { return noCalendario(d) && dias_[indice(d)].producao; }

    QDate proximoProd(QDate d) const
    {
        while (noCalendario(d) && !producao(d))
            d = d.addDays(1);
        return d;
    }
    QDate ultimoProd(QDate d) const
    {
        while (noCalendario(d) && !producao(d))
            d = d.addDays(-1);
        return d;
    }
    // n production days before (n > 0) or after (n < 0) the latest production day at or before d.
    QDate moveProd(QDate d, int n) const
    {
        d = ultimoProd(d);
        const int passo = n >= 0 ? -1 : 1;
        for (int k = std::abs(n); k > 0 && noCalendario(d);) {
            d = d.addDays(passo);
            if (producao(d))
                --k;
        }
        return d;
    }

    void calendario()
    {
        inicioCal_ = QDate(hoje_.year() - 1, 1, 1);
        fimCal_ = QDate(hoje_.year() + 2, 12, 31);
        auto& g = grava(u"CPRACALE"_s,
                        QStringList{u"ACALE_DATA"_s, u"ACALE_DATA_SEQ"_s, u"ACALE_SEQ_PROD"_s,
                                    u"ACALE_SEQ_ADM"_s, u"ACALE_PERIODO"_s, u"ACALE_ANO2"_s,
                                    u"ACALE_HOR_PROD_01"_s, u"ACALE_HOR_PROD_02"_s,
                                    u"ACALE_HOR_PROD_03"_s, u"ACALE_HOR_PROD_04"_s,
                                    u"ACALE_HOR_IMPR_01"_s, u"ACALE_HOR_IMPR_02"_s,
                                    u"ACALE_HOR_IMPR_03"_s, u"ACALE_HOR_IMPR_04"_s});
        int ano = 0, nProd = 0, nAdm = 0;
        for (QDate d = inicioCal_; d <= fimCal_; d = d.addDays(1)) {
            if (d.year() != ano) {
                ano = d.year();
                nProd = nAdm = 0;
            }
            Dia dia;
            dia.data = d;
            const bool util = d.dayOfWeek() <= 5 && !feriado(d);
            dia.administrativo = util;
            // Christmas and New Year's eves: office open, production stopped.
            dia.producao = util && !(d.month() == 12 && (d.day() == 24 || d.day() == 31));
            dia.seqProd = dia.producao ? ++nProd : 0;
            dia.seqAdm = dia.administrativo ? ++nAdm : 0;
            dias_.append(dia);
            int anoSemana = 0;
            const int semana = d.weekNumber(&anoSemana);
            const double p = dia.producao ? 1.0 : 0.0;
            g({d8(d), seq(d), num(dia.seqProd, 3), num(dia.seqAdm, 3), u"0"_s + num(semana, 2),
               QString::number(anoSemana), 7.5 * p, 7.5 * p, 7.0 * p, 0.0, 0.5 * p, 0.5 * p, 1.0 * p, 0.0});
        }

        auto& e = grava("GRLAESPC", "AESPC_CODIGO_ESPC,AESPC_SINAL_ESPC");
        e({u"TRAB"_s, u"+"_s});
        e({u"REFE"_s, u"-"_s});
        auto& w = grava("CPRACPCA", "ACPCA_NUM_TURNO,ACPCA_ESPEC,ACPCA_HORA_INICIAL,ACPCA_MINU_INICIAL,ACPCA_HORA_FINAL,"
                                    "ACPCA_MINU_FINAL,ACPCA_DATA_INICIAL,ACPCA_DATA_FINAL");
        struct Janela { int turno; const char* espec; int hi, mi, hf, mf; };
        const Janela janelas[] = {{1, "TRAB", 6, 0, 10, 0},  {1, "REFE", 10, 0, 10, 30}, {1, "TRAB", 10, 30, 14, 0},
                                  {2, "TRAB", 14, 0, 18, 0}, {2, "REFE", 18, 0, 18, 30}, {2, "TRAB", 18, 30, 22, 0},
                                  {3, "TRAB", 22, 0, 2, 0},  {3, "REFE", 2, 0, 3, 0},    {3, "TRAB", 3, 0, 6, 0}};
        for (int a = inicioCal_.year(); a <= fimCal_.year(); ++a)
            for (const Janela& j : janelas)
                w({j.turno, QString::fromLatin1(j.espec), j.hi, j.mi, j.hf, j.mf, d8(QDate(a, 1, 1)), d8(QDate(a, 12, 31))});
    }

    // ---- codes, partners, applications ---------------------------------------------------

    // The general code tables, the applications, the business partners with their contracts,
    // the order generation's parameters.
    void codigos()
    {
        tabelasDeCodigos();
        auto& aplc = grava("GRLAAPLC", "AAPLC_CODIGO,AAPLC_DESCRICAO,AAPLC_ABREVIADA,AAPLC_ENCERRADA,AAPLC_STATUS,"
                                       "AAPLC_TIPO_EMPR,AAPLC_COD_EMPR,AAPLC_DATA_CAD,AAPLC_DATA_INI,AAPLC_DATA_ENC,"
                                       "AAPLC_DATA_ATU,AAPLC_MATR_ENC");
        auto& apdt = grava("GRLAAPDT", "AAPDT_EMPRESA,AAPDT_UNIDADE,AAPDT_APLICACAO,AAPDT_CENTRO,AAPDT_PERMITE_MSV,"
                                       "AAPDT_PERMITE_OP,AAPDT_PERMITE_PED,AAPDT_PERMITE_RC,AAPDT_PERMITE_OC");
        aplicacoes(aplc, apdt);
        parceiros(aplc, apdt);
        parametrosDasOrdens();
    }

    // Buyers, planners, company, qualifications; families; statuses, destinations, tax codes,
    // organisations and accounts.
    void tabelasDeCodigos()
    {
        auto& tabs = grava("GRLATABS");
        struct Tab { const char* t; const char* c; const char* d; const char* a; };
        const Tab linhas[] = {
            {"CMPR", "CARLOS", "Carlos Menezes", "Carlos"},     {"CMPR", "MARINA", "Marina Duarte", "Marina"},
            {"PLNJ", "PAULO", "Paulo Ribeiro", "Paulo"},        {"PLNJ", "DEMO", "Planejador de Demonstração", "Demo"},
            {"EMPR", "01", "Metalúrgica Serra Azul Ltda", "SERRA AZUL"},
            {"QUAL", "01T1", "Torneiro mecânico", "TORNEIRO"}, {"QUAL", "01F1", "Fresador", "FRESADOR"},
            {"QUAL", "01S1", "Soldador", "SOLDADOR"},           {"QUAL", "01M1", "Montador", "MONTADOR"},
            {"QUAL", "01P1", "Pintor industrial", "PINTOR"},    {"QUAL", "01I1", "Inspetor de qualidade", "INSPETOR"},
            {"QUAL", "01O1", "Operador de máquinas", "OPERADOR"}};
        for (const Tab& l : linhas)
            tabs({QString::fromLatin1(l.t), txt(l.c), txt(l.d), txt(l.a)});

        auto& comc = grava("GRLACOMC", "ACOMC_COD_COMC,ACOMC_DESCR_COMC");
        // The screens read a family by the first 15 characters of its description: each reads
        // whole in them.
        const char* familias[][2] = {{"PRODUTO", "Produtos"},          {"CONJUNTO", "Conjuntos"},
                                     {"ACO", "Aços e chapas"},          {"FIXADOR", "Fixadores"},
                                     {"ROLAMENTO", "Rolamentos"},       {"TINTA", "Tintas"},
                                     {"ELETRICO", "Elétricos"},         {"VEDACAO", "Vedações"},
                                     {"FUNDIDO", "Peças fundidas"},     {"EMBALAGEM", "Embalagens"},
                                     {"KIT", "Kits"},
                                     // The made items' families: products by line, sub-assemblies by kind.
                                     {"BOMBA", "Bombas"},               {"VALVULA", "Válvulas gaveta"},
                                     {"REDUTOR", "Redutores"},          {"COMPRESSOR", "Compressores"},
                                     {"CARCACA", "Carcaças"},           {"EIXO", "Eixos"},
                                     {"ROTOR", "Rotores"},              {"TAMPA", "Tampas fresadas"},
                                     {"BASE", "Bases soldadas"},        {"FLANGE", "Flanges"},
                                     {"SUPORTE", "Suportes"}};
        for (const auto& f : familias)
            comc({txt(f[0]), txt(f[1])});
        auto& fave = grava("GRLAFAVE", "AFAVE_CODIGO,AFAVE_DESCRICAO");
        for (const auto& f : {std::pair{"BOMBAS", "Bombas"}, {"VALVULAS", "Válvulas"},
                              {"REDUTORES", "Redutores"}, {"COMPRESS", "Compressores"}})
            fave({txt(f.first), txt(f.second)});
        auto& stdc = grava("GRLASTDC", "ASTDC_CODIGO,ASTDC_INATIVO");
        stdc({u"AT"_s, u"N"_s});
        stdc({u"OB"_s, u"S"_s});
        auto& stem = grava("GRLASTEM", "ASTEM_CODIGO,ASTEM_INATIVO");
        stem({u"AT"_s, u"N"_s});
        stem({u"IN"_s, u"S"_s});
        auto& dest = grava("GRLADEST", "ADEST_CODIGO,ADEST_DESCRICAO,ADEST_ABREVIADA");
        dest({u"IND"_s, txt("Industrialização"), txt("Industrializ.")});
        dest({u"CONS"_s, txt("Uso e consumo"), txt("Consumo")});
        auto& clfi = grava("GRLACLFI", "ACLFI_EMPRESA,ACLFI_UNIDADE,ACLFI_CLASS_FISCAL");
        for (const char* c : {"84137080", "84818095", "84834010", "73181500", "84821010"})
            clfi({kEmp, kUni, txt(c)});
        auto& cofi = grava("GRLACOFI", "ACOFI_EMPRESA,ACOFI_UNIDADE,ACOFI_CODIGO,ACOFI_ESTOQUE");
        cofi({kEmp, kUni, u"5101"_s, u"S"_s});
        cofi({kEmp, kUni, u"6101"_s, u"S"_s});
        cofi({kEmp, kUni, u"5949"_s, u"N"_s});
        auto& orgs = grava("GRLAORGS", "AORGS_EMPRESA,AORGS_CODIGO");
        for (const char* o : {"PCP", "COMPRAS", "ENG"})
            orgs({kEmp, txt(o)});
        auto& plco = grava("GRLAPLCO", "APLCO_EMPRESA,APLCO_CODIGO");
        for (const char* c : {"1.1.3.01", "1.1.3.02", "3.1.1.01"})
            plco({kEmp, txt(c)});
    }

    // The applications of the plant (one closed).
    void aplicacoes(Gravador& aplc, Gravador& apdt)
    {
        struct Apl { const char* c; const char* d; const char* enc; const char* msv; };
        const Apl apls[] = {{"ESTOQUE", "Reposição de estoque", "N", "S"},    {"PEDIDO", "Pedidos de clientes", "N", "S"},
                            {"EXPORTACAO", "Exportação", "N", "S"},          {"ASSIST-TEC", "Assistência técnica", "N", "N"},
                            {"OBRA-2019", "Obra encerrada de 2019", "S", "N"}};
        const QString inicio = d8(inicioCal_);
        for (const Apl& a : apls) {
            const bool encerrada = QLatin1String(a.enc) == QLatin1String("S");
            aplc({txt(a.c), txt(a.d), txt(a.c), txt(a.enc), u"AT"_s, u"C"_s, u"00001"_s,
                  inicio, inicio, encerrada ? inicio : kZeroData, inicio, encerrada ? u"DEMO"_s : QString()});
            apdt({kEmp, kUni, txt(a.c), u"PCP"_s, txt(a.msv), encerrada ? u"N"_s : u"S"_s,
                  encerrada ? u"N"_s : u"S"_s, encerrada ? u"N"_s : u"S"_s,
                  encerrada ? u"N"_s : u"S"_s});
        }
    }

    // Business partners: the company itself, customers (one inactive) each with its contract's
    // application, suppliers, a carrier, a representative and a person.
    void parceiros(Gravador& aplc, Gravador& apdt)
    {
        const QString inicio = d8(inicioCal_);
        auto& empr = grava("SUPAEMPR", "AEMPR_TIPO,AEMPR_CODIGO,AEMPR_RAZAO_SOCIAL,AEMPR_NOME_ABREV,AEMPR_STATUS,AEMPR_CGC,"
                                       "AEMPR_CPF,AEMPR_NOME_CONT1,AEMPR_FONE_CONT1,AEMPR_FAX_CONT1,AEMPR_TELEX_CONT1");
        empr({u"C"_s, u"00001"_s, txt("Metalúrgica Serra Azul Ltda"), txt("SERRA AZUL"),
              u"AT"_s, u"012345678000190"_s, QString(), txt("Expedição"), u"1133334444"_s,
              QString(), QString()});
        // Names of 20 characters at most: the screens that show the short name show them whole.
        static const char* nomesCli[] = {"Águas do Vale Verde", "Química Atlântico", "Usina Boa Esperança",
                                         "Horizonte Engenharia", "Serra Dourada Minas", "Agro Campo Largo",
                                         "Celulose Paraná", "Frigorífico Sul", "Água Limpa Ambiental",
                                         "Export Pumps Inc."};
        // Each customer's contract: the application of the orders made for it since the first
        // day of last month (ordemEncerrada).
        static const char* contratosCli[] = {"VALE-VERDE", "ATLANTICO", "BOA-ESPER", "HORIZONTE", "SERRA-DOUR",
                                             "CAMPO-LARGO", "PAPEL-PR", "FRIGO-SUL", "AGUA-LIMPA", "EXPORT-PUMPS"};
        for (int i = 0; i < t_.clientes; ++i) {
            const QString cod = num(i + 2, 5);
            const QString nome = txt(nomesCli[i % 10]) + (i >= 10 ? u" %1"_s.arg(i / 10 + 1) : QString());
            clientes_.append(cod);
            contratos_.append(QString::fromLatin1(contratosCli[i % 10]) + (i >= 10 ? u"-%1"_s.arg(i / 10 + 1) : QString()));
            aplc({contratos_.last(), (txt("Contrato ") + nome).left(40), contratos_.last(), u"N"_s,
                  u"AT"_s, u"C"_s, cod, inicio, inicio, kZeroData, inicio, QString()});
            apdt({kEmp, kUni, contratos_.last(), u"PCP"_s, u"N"_s, u"S"_s, u"S"_s,
                  u"S"_s, u"S"_s});
            empr({u"C"_s, cod, nome + txt(" S.A."), nome.left(20), i == 3 ? u"IN"_s : u"AT"_s,
                  num(20000000000000LL + i * 7919LL, 15), QString(), txt("Compras"), u"11"_s + num(30000000 + i, 8),
                  QString(), QString()});
        }
        static const char* nomesForn[] = {"Aços Paulista", "Fixadores Brasil", "Rolamentos Precisão", "Tintas Cordeiro",
                                          "Elétrica Motores Sul", "Vedações Técnicas", "Fundição Mogi", "Embalagens Pinheiro"};
        for (int i = 0; i < t_.fornecedores; ++i) {
            const QString cod = num(i + 1, 5);
            const QString nome = txt(nomesForn[i % 8]) + (i >= 8 ? u" %1"_s.arg(i / 8 + 1) : QString());
            fornecedores_.append(cod);
            empr({u"F"_s, cod, nome + txt(" Ltda"), nome.left(20), u"AT"_s,
                  num(30000000000000LL + i * 6007LL, 15), QString(), txt("Vendas"), u"11"_s + num(40000000 + i, 8),
                  QString(), QString()});
        }
        empr({u"T"_s, u"00001"_s, txt("Transportes Rodovia Rápida Ltda"), txt("RODOVIA RAPIDA"),
              u"AT"_s, u"045678901000123"_s, QString(), QString(), QString(), QString(), QString()});
        empr({u"R"_s, u"00001"_s, txt("Representações Oeste Paulista Ltda"), txt("REPR OESTE"),
              u"AT"_s, u"056789012000134"_s, QString(), txt("Marcos"), u"1734445555"_s,
              QString(), u"17991112222"_s});
        // A person: CPF and no CNPJ.
        empr({u"O"_s, u"00001"_s, txt("José Carlos Andrade"), txt("JOSE ANDRADE"),
              u"AT"_s, QString(), u"12345678909"_s, QString(), u"1198887777"_s,
              QString(), QString()});
    }

    // The order generation's lot numbering and the origin it makes orders for; the status
    // permissions of the documents.
    void parametrosDasOrdens()
    {
        auto& pcgq = grava("GRLAPCGQ", "EMPRESA,UNIDADE,FLAG_GERA_LOTE_OP,LOTE_UNICO_EXPL,MASCARA_LOTE_OP");
        pcgq({kEmp, kUni, u"S"_s, u"N"_s, u"AAAAMMNNNNN"_s});
        auto& proc = grava("PROCGERAOP", "CODIGOEMP,CODIGOUNIDADE,PROCEDENCIA,DESCRICAO,DATAATUAL,CODIGOMATRICULA");
        proc({kEmp, kUni, u"F"_s, txt("Itens fabricados"), hoje_.addDays(-90), u"DEMO"_s});
        auto& perm = grava("PermStatusP", "CODIGOEMP,CODIGOUNIDADE,DOCUMENTO,FUNCAO,STATUS,DATAATUAL,CODIGOMATRICULA");
        for (const auto& p : {std::pair{"ESTQ ", " "}, {"ESTQ ", "L"}, {"ESTQV", " "}, {"ESTQV", "L"}, {"VNDPR", " "},
                              {"VNDPR", "L"}, {"VNDPR", "S"}})
            perm({kEmp, kUni, u"PED"_s, txt(p.first), txt(p.second), hoje_.addDays(-90), u"DEMO"_s});
    }

    // ---- subcentres, work centres, machines ------------------------------------------------

    void subcentros()
    {
        struct TipoSc { const char* tipo; const char* grupo; const char* desc; };
        static const TipoSc tipos[] = {
            {"CORTE", "CALDEIRARIA", "Corte de chapas"},   {"PRENSA", "CALDEIRARIA", "Prensas e dobradeiras"},
            {"SOLDA", "CALDEIRARIA", "Solda MIG/TIG"},     {"TORNO", "USINAGEM", "Tornos CNC"},
            {"FRESA", "USINAGEM", "Centros de usinagem"}, {"FURACAO", "USINAGEM", "Furadeiras radiais"},
            {"RETIFICA", "USINAGEM", "Retíficas"},         {"TRATAMENTO", "ACABAMENTO", "Tratamento superficial"},
            {"PINTURA", "ACABAMENTO", "Cabine de pintura"}, {"MONTAGEM", "MONTAGEM", "Linha de montagem"},
            {"INSPECAO", "MONTAGEM", "Inspeção final"},     {"EMBALAGEM", "MONTAGEM", "Embalagem e expedição"}};
        auto& sbct = grava("GRLASBCT", "EMPRESA,SUBCENTRO,DESC_SUBCENTRO,ABREV_SUBCENTRO,STATUS_SUBCENTRO,PLANEJADOR");
        auto& ctrb = grava("GRLACTRB", "ACTRB_EMPRESA,ACTRB_CODIGO,ACTRB_DESCRICAO");
        auto& cctr = grava("CPRACCTR", "ACCTR_EMPRESA,ACCTR_UNIDADE,ACCTR_MAQUINA,ACCTR_CENTRO_TRAB,ACCTR_SUB_CENTRO,ACCTR_FATOR_APROV");
        QHash<QString, bool> centros;
        int nMaquina = 0;
        for (int i = 0; i < t_.subcentros; ++i) {
            const TipoSc& tp = tipos[i % 12];
            const int n = i / 12 + 1;
            Subcentro sc;
            sc.tipo = QString::fromLatin1(tp.tipo);
            sc.codigo = sc.tipo + QLatin1Char('-') + num(n, 2);
            sc.centro = QString::fromLatin1(tp.grupo) + QLatin1Char('-') + num(n, 2);
            sc.descricao = txt(tp.desc) + u" - célula "_s + num(n, 2);
            sc.gargalo = (sc.tipo == QLatin1String("TORNO") || sc.tipo == QLatin1String("INSPECAO")) && n % 2 == 1;
            sc.turnos = sc.gargalo ? 1 : (sc.tipo == QLatin1String("PINTURA") || sc.tipo == QLatin1String("TRATAMENTO")) ? 3 : 2;
            const int maquinas = sc.gargalo ? 1 : 2 + (i % 3 == 0 ? 1 : 0);
            for (int m = 0; m < maquinas; ++m) {
                ++nMaquina;
                sc.maquinas.append(u"M"_s + num(nMaquina, 5));
                // Utilisation percent; every tenth machine has none recorded (counts as 100).
                sc.fatores.append(nMaquina % 10 == 0 ? 0.0 : 80.0 + 5.0 * (nMaquina % 4));
            }
            sc.centros.fill(sc.centro, maquinas);
            // The first welding cell has its robot on the assembly line: machines of two work
            // centres in one subcentre.
            if (sc.tipo == QLatin1String("SOLDA") && n == 1 && t_.subcentros > 9)
                sc.centros.last() = u"MONTAGEM-01"_s;
            const int pessoas = maquinas * sc.turnos;
            const QString abrev = i % 7 == 6 ? u"TERCEIROS"_s : num(pessoas, 3) + QLatin1Char(' ') + sc.tipo.left(10);
            sbct({kEmp, sc.codigo, sc.descricao, abrev, u"A"_s, i % 2 ? u"PAULO"_s : u"DEMO"_s});
            if (!centros.contains(sc.centro)) {
                centros.insert(sc.centro, true);
                ctrb({kEmp, sc.centro, QString::fromLatin1(tp.grupo).left(1) + QString::fromLatin1(tp.grupo).mid(1).toLower() +
                                           u" - setor "_s + num(n, 2)});
            }
            for (int m = 0; m < sc.maquinas.size(); ++m)
                cctr({kEmp, kUni, sc.maquinas[m], sc.centros[m], sc.codigo, sc.fatores[m]});
            porTipo_[sc.tipo].append(int(subs_.size()));
            subs_.append(sc);
        }

        // A cell of conventional lathes stopped this month: shifts and capacity last month only,
        // an alternative of the bottleneck's operations (not one of the cells the items are
        // spread over).
        Subcentro parado;
        parado.tipo = u"TORNO"_s;
        parado.codigo = u"TORNO-CONV"_s;
        parado.centro = u"USINAGEM-01"_s;
        parado.descricao = txt("Tornos convencionais - parados");
        parado.turnos = 1;
        for (int m = 0; m < 2; ++m) {
            parado.maquinas.append(u"M"_s + num(++nMaquina, 5));
            parado.fatores.append(90.0);
            parado.centros.append(parado.centro);
        }
        const QDate mes(hoje_.year(), hoje_.month(), 1);
        parado.inicioTurnos = mes.addMonths(-1);
        parado.fimTurnos = mes.addDays(-1);
        sbct({kEmp, parado.codigo, parado.descricao, u"002 TORNO"_s, u"A"_s, u"DEMO"_s});
        if (!centros.contains(parado.centro))
            ctrb({kEmp, parado.centro, txt("Usinagem - setor 01")});
        for (int m = 0; m < parado.maquinas.size(); ++m)
            cctr({kEmp, kUni, parado.maquinas[m], parado.centro, parado.codigo, parado.fatores[m]});
        parado_ = int(subs_.size());
        subs_.append(parado);
    }

    int subcentroDoTipo(const char* tipo)
    {
        const QVector<int>& v = porTipo_.value(QString::fromLatin1(tipo));
        if (v.isEmpty())
            return 0;
        return s_.um(v);
    }

    // ---- items, structures, routings -------------------------------------------------------

    // The subcentres of a kind in turn: the products spread evenly over them.
    int proximoDoTipo(const char* tipo)
    {
        const QVector<int>& v = porTipo_.value(QString::fromLatin1(tipo));
        if (v.isEmpty())
            return 0;
        int& n = vezDoTipo_[QString::fromLatin1(tipo)];
        return v[n++ % v.size()];
    }

    void novaOperacao(Item& it, const char* tipo, const char* qualificacao, double execMin, double execMax, int subcentro = -1)
    {
        Operacao op;
        op.codigo = num((it.roteiro.size() + 1) * 10, 4);
        for (const Operacao& o : it.roteiro)
            if (o.prioridade == QLatin1String("00"))
                op.codigo = num(o.codigo.toInt() + 10, 4);
        op.prioridade = u"00"_s;
        op.subcentro = subcentro >= 0 ? subcentro : subcentroDoTipo(tipo);
        op.preparacao = 10.0 * s_.entre(2, 9);
        op.lote = s_.chance(20) ? 10 : 1;
        op.execucao = arred(s_.real(execMin, execMax) * op.lote, 2);
        op.operadores = num(s_.chance(80) ? 1 : 2, 3);
        op.qualificacao = txt(qualificacao);
        it.roteiro.append(op);
        // An alternative subcentre of the same kind, when there is one.
        const QVector<int>& mesmos = porTipo_.value(QString::fromLatin1(tipo));
        if (mesmos.size() > 1 && s_.chance(35)) {
            Operacao alt = op;
            alt.prioridade = u"01"_s;
            alt.subcentro = mesmos[(mesmos.indexOf(op.subcentro) + 1) % mesmos.size()];
            alt.execucao = arred(op.execucao * 1.2, 2);
            it.roteiro.append(alt);
        }
    }

    // Weekly hours a subcentre offers, as its daily capacity rows give them.
    double capacidadeSemanal(const Subcentro& sc) const
    {
        const double horas[3] = {7.5, 7.5, 7.0};
        double k = 0;
        for (int m = 0; m < sc.maquinas.size(); ++m) {
            const double u = sc.fatores[m] > 0 ? sc.fatores[m] / 100.0 : 1.0;
            for (int t = 0; t < sc.turnos; ++t)
                k += arred(u * horas[t], 2);
        }
        return 5.0 * k;
    }

    // Times of the products' operations sized to the subcentres: the master schedule's routing
    // demand loads most subcentres to between a third and nine tenths of their capacity and the
    // bottleneck cells beyond it, whatever the scale (the number of products per subcentre grows
    // with it). Expected weekly deliveries and units per product as msv() draws them.
    void tempoDosProdutos()
    {
        QVector<double> unidades(subs_.size(), 0.0), entregas(subs_.size(), 0.0);
        const double copias = t_.copiasPct / 100.0;
        for (int p = 0; p < primeiroSub_; ++p) {
            const double presenca = 0.8 + (p % 4 == 1 ? 0.4 : 0.0);
            for (const Operacao& o : itens_[p].roteiro)
                if (o.prioridade == QLatin1String("00")) {
                    unidades[o.subcentro] += presenca * itens_[p].base * (1.0 + copias / 2);
                    entregas[o.subcentro] += presenca * (1.0 + copias);
                }
        }
        QVector<double> porUnidade(subs_.size(), 0.0), preparo(subs_.size(), 0.0);
        for (int sc = 0; sc < subs_.size(); ++sc) {
            if (unidades[sc] <= 0)
                continue;
            const double carga = subs_[sc].gargalo ? s_.real(1.2, 1.6) : s_.real(0.3, 0.85);
            const double minutos = carga * capacidadeSemanal(subs_[sc]) * 60.0;
            porUnidade[sc] = 0.85 * minutos / unidades[sc];
            preparo[sc] = 0.15 * minutos / entregas[sc];
        }
        for (int p = 0; p < primeiroSub_; ++p) {
            Item& it = itens_[p];
            for (Operacao& o : it.roteiro)
                if (o.prioridade == QLatin1String("00")) {
                    o.preparacao = std::max(1.0, std::round(preparo[o.subcentro] * s_.real(0.8, 1.2)));
                    o.execucao = std::max(0.01, arred(porUnidade[o.subcentro] * s_.real(0.85, 1.15) * o.lote, 2));
                }
            // Alternatives: the same work, a fifth slower.
            for (Operacao& alt : it.roteiro)
                if (alt.prioridade != QLatin1String("00"))
                    for (const Operacao& o : it.roteiro)
                        if (o.prioridade == QLatin1String("00") && o.codigo == alt.codigo) {
                            alt.preparacao = o.preparacao;
                            alt.execucao = arred(o.execucao * 1.2, 2);
                        }
        }
    }

    // The items, their structures and routings, and their rows: the products, sub-assemblies,
    // bought items and phantom kits; their structures; their routings and times; then the rows
    // of the items, of their structures and routings, of the production sequences and of the
    // setup times between products.
    void itens()
    {
        criaItens();
        montaEstruturas();
        montaRoteiros();
        alternativasDoGargalo();
        tempoDosProdutos();
        gravaItens();
        gravaEstruturasERoteiros();
        gravaSequencias();
        gravaPreparosEntreProdutos();
    }

    // The products, sub-assemblies, bought items and two phantom kits, with their planners and
    // buyers.
    void criaItens()
    {
        static const char* prefixoProd[] = {"Bomba centrífuga BC-", "Válvula gaveta VG-", "Redutor coaxial RV-",
                                            "Compressor de ar CA-"};
        static const char* famProd[] = {"BOMBA", "VALVULA", "REDUTOR", "COMPRESSOR"};
        static const char* nomesSub[] = {"Carcaça usinada", "Eixo retificado", "Rotor soldado", "Tampa fresada",
                                         "Base soldada",    "Flange torneado", "Suporte dobrado", "Conjunto mancal"};
        static const char* famSub[] = {"CARCACA", "EIXO", "ROTOR", "TAMPA", "BASE", "FLANGE", "SUPORTE", "CONJUNTO"};
        struct Comprado { const char* nome; const char* um; const char* fam; double preco; };
        static const Comprado comprados[] = {
            {"Parafuso sextavado M8x30", "PC", "FIXADOR", 0.35}, {"Porca sextavada M8", "PC", "FIXADOR", 0.12},
            {"Rolamento 6205 ZZ", "PC", "ROLAMENTO", 18.5},       {"Chapa aço SAE 1020 3mm", "KG", "ACO", 7.9},
            {"Barra redonda aço 1045 50mm", "KG", "ACO", 9.4},    {"Tinta epóxi cinza", "LT", "TINTA", 42.0},
            {"Motor elétrico 5cv", "PC", "ELETRICO", 1350.0},     {"Retentor 40x62x8", "PC", "VEDACAO", 6.8},
            {"Gaxeta grafitada 3/8", "PC", "VEDACAO", 11.2},      {"Fundido carcaça FC-200", "PC", "FUNDIDO", 210.0},
            {"Cabo elétrico 4mm", "M", "ELETRICO", 3.1},          {"Caixa de madeira", "PC", "EMBALAGEM", 55.0}};

        const int nProd = t_.produtos, nSub = t_.submontagens, nComp = t_.comprados;
        primeiroSub_ = nProd;
        primeiroComp_ = nProd + nSub;
        for (int i = 0; i < nProd; ++i) {
            Item it;
            it.tipo = Tipo::Produto;
            it.codigo = u"PA-"_s + num(i + 1, 5);
            it.descricao = txt(prefixoProd[i % 4]) + num(100 + i, 4);
            it.familia = QString::fromLatin1(famProd[i % 4]);
            it.um = u"PC"_s;
            it.procedencia = u"F"_s;
            it.preco = 1500.0 + 250.0 * (i % 13);
            it.ciclo = s_.entre(3, 5);
            it.base = 10.0 * s_.entre(2, 12);
            itens_.append(it);
        }
        for (int i = 0; i < nSub; ++i) {
            Item it;
            it.tipo = Tipo::Submontagem;
            it.codigo = u"SM-"_s + num(i + 1, 5);
            it.descricao = txt(nomesSub[i % 8]) + u" SM-"_s + num(i + 1, 5);
            it.familia = QString::fromLatin1(famSub[i % 8]);
            it.um = u"PC"_s;
            it.procedencia = u"F"_s;
            it.preco = 120.0 + 35.0 * (i % 11);
            it.ciclo = s_.entre(2, 6);
            itens_.append(it);
        }
        for (int i = 0; i < nComp; ++i) {
            const Comprado& c = comprados[i % 12];
            Item it;
            it.tipo = Tipo::Comprado;
            it.codigo = u"CP-"_s + num(i + 1, 5);
            it.descricao = txt(c.nome) + u" - "_s + num(i / 12 + 1, 3);
            it.familia = QString::fromLatin1(c.fam);
            it.um = QString::fromLatin1(c.um);
            it.procedencia = u"C"_s;
            it.preco = c.preco;
            it.prazo = s_.entre(5, 20);
            it.comprador = i % 2 ? u"MARINA"_s : u"CARLOS"_s;
            itens_.append(it);
        }
        // Two phantom kits (no allocations of their own).
        primeiroKit_ = int(itens_.size());
        for (int i = 0; i < 2; ++i) {
            Item it;
            it.tipo = Tipo::Fantasma;
            it.codigo = u"KT-"_s + num(i + 1, 5);
            it.descricao = i == 0 ? txt("Kit de fixação da base") : txt("Kit de vedação");
            it.familia = u"KIT"_s;
            it.um = u"CJ"_s;
            it.procedencia = u"X"_s;
            itens_.append(it);
        }
        for (Item& it : itens_) {
            it.planejador = it.tipo == Tipo::Comprado ? u"PAULO"_s : u"DEMO"_s;
            if (it.comprador.isEmpty())
                it.comprador = u"CARLOS"_s;
        }
    }

    // The structures: the kits' and sub-assemblies' bought components, sub-assemblies within
    // sub-assemblies, the products' sub-assemblies, bought items and kits.
    void montaEstruturas()
    {
        const int nProd = t_.produtos, nSub = t_.submontagens, nComp = t_.comprados;
        auto comprado = [&]() { return primeiroComp_ + s_.entre(0, nComp - 1); };
        auto adiciona = [&](Item& it, int comp, double qtd) {
            for (const Componente& c : it.estrutura)
                if (c.item == comp)
                    return;
            Componente c;
            c.item = comp;
            c.qtd = qtd;
            c.sequencia = num((it.estrutura.size() + 1) * 10, 4);
            c.operacao = u"0010"_s;
            it.estrutura.append(c);
        };
        auto qtdComprado = [&](int comp) {
            return itens_[comp].um == QLatin1String("PC") ? double(s_.entre(1, 8)) : arred(s_.real(0.5, 3.0), 3);
        };
        for (int k = 0; k < 2; ++k) {
            Item& kit = itens_[primeiroKit_ + k];
            for (int j = 0; j < 2; ++j) {
                const int c = primeiroComp_ + (k * 7 + j) % nComp;
                adiciona(kit, c, double(4 + j * 4));
            }
        }
        for (int i = 0; i < nSub; ++i) {
            Item& it = itens_[primeiroSub_ + i];
            const int n = s_.entre(2, 3);
            for (int j = 0; j < n; ++j) {
                const int c = comprado();
                adiciona(it, c, qtdComprado(c));
            }
            // The upper half of the sub-assemblies may hold one of the lower half: up to four
            // levels below a product.
            if (i >= nSub / 2 && s_.chance(35))
                adiciona(it, primeiroSub_ + s_.entre(0, nSub / 2 - 1), double(s_.entre(1, 2)));
        }
        for (int i = 0; i < nProd; ++i) {
            Item& it = itens_[i];
            for (int j = 0; j < 2; ++j)
                adiciona(it, primeiroSub_ + s_.entre(0, nSub - 1), double(s_.entre(1, 2)));
            for (int j = 0; j < 2; ++j) {
                const int c = comprado();
                adiciona(it, c, qtdComprado(c));
            }
            if (s_.chance(30))
                adiciona(it, primeiroKit_ + i % 2, 1.0);
        }
    }

    // Routings: sub-assemblies through the shop, products through assembly and inspection.
    void montaRoteiros()
    {
        const int nProd = t_.produtos, nSub = t_.submontagens;
        for (int i = 0; i < nSub; ++i) {
            Item& it = itens_[primeiroSub_ + i];
            novaOperacao(it, "CORTE", "O1", 1.0, 4.0);
            novaOperacao(it, s_.chance(50) ? "TORNO" : "PRENSA", "T1", 2.0, 8.0);
            if (s_.chance(70))
                novaOperacao(it, i % 3 == 0 ? "SOLDA" : i % 3 == 1 ? "FRESA" : "FURACAO", "F1", 2.0, 6.0);
            if (s_.chance(40))
                novaOperacao(it, s_.chance(50) ? "RETIFICA" : "TRATAMENTO", "O1", 1.0, 5.0);
        }
        // Products: one or two finishing operations in the shop (machining of the housing,
        // welding of the frame, ...), then assembly, sometimes painting, inspection, packing.
        struct Oficina { const char* tipo; const char* qualificacao; };
        static const Oficina oficinas[] = {{"CORTE", "O1"}, {"PRENSA", "O1"},   {"SOLDA", "S1"},    {"TORNO", "T1"},
                                           {"FRESA", "F1"}, {"FURACAO", "O1"}, {"RETIFICA", "O1"}, {"TRATAMENTO", "O1"}};
        for (int i = 0; i < nProd; ++i) {
            Item& it = itens_[i];
            const Oficina& a = oficinas[i % 8];
            novaOperacao(it, a.tipo, a.qualificacao, 2.0, 8.0, proximoDoTipo(a.tipo));
            if (s_.chance(40)) {
                const Oficina& b = oficinas[(i + 1 + i / 8 % 7) % 8];
                novaOperacao(it, b.tipo, b.qualificacao, 2.0, 8.0, proximoDoTipo(b.tipo));
            }
            novaOperacao(it, "MONTAGEM", "M1", 10.0, 25.0, proximoDoTipo("MONTAGEM"));
            if (s_.chance(25))
                novaOperacao(it, "PINTURA", "P1", 4.0, 10.0, proximoDoTipo("PINTURA"));
            novaOperacao(it, "INSPECAO", "I1", 4.0, 9.0, proximoDoTipo("INSPECAO"));
            novaOperacao(it, "EMBALAGEM", "M1", 2.0, 5.0, proximoDoTipo("EMBALAGEM"));
        }
    }

    // The items' rows: code, company data, revisions, cost data, stock parameters, sales family
    // and the first entries of the items' log.
    void gravaItens()
    {
        static const char* famVenda[] = {"BOMBAS", "VALVULAS", "REDUTORES", "COMPRESS"};
        auto& itcd = grava("ENGAITCD");
        auto& itdt = grava("ENGAITDT");
        auto& irev = grava("ENGAIREV");
        auto& dcit = grava("CSTADCIT");
        auto& pest = grava("ADMAPEST");
        auto& dfit = grava("VNDADFIT");
        auto& logi = grava("LOGALOGI", "ALOGI_EMPRESA,ALOGI_UNIDADE,ALOGI_COD_ITEM,ALOGI_DATA,ALOGI_HORA,ALOGI_Operacao,ALOGI_Matricula");
        const QString cadastro = d8(inicioCal_.addDays(10));
        for (int i = 0; i < itens_.size(); ++i) {
            const Item& it = itens_[i];
            // Two obsolete bought items.
            const bool obsoleto = it.tipo == Tipo::Comprado && (i - primeiroComp_) % 25 == 24;
            itcd({it.codigo, it.descricao, it.familia, it.um, obsoleto ? u"OB"_s : u"AT"_s});
            itdt({kEmp, kUni, it.codigo, u"01"_s, it.procedencia, it.comprador, u"01"_s});
            irev({it.codigo, u"01"_s, cadastro, cadastro});
            if (it.tipo == Tipo::Produto && i % 5 == 0)
                irev({it.codigo, u"02"_s, d8(hoje_.addDays(-10)), kZeroData});
            dcit({kEmp, kUni, it.codigo, it.tipo == Tipo::Comprado ? u"IND"_s : u"CONS"_s,
                  it.tipo == Tipo::Comprado ? u"1.1.3.01"_s : u"1.1.3.02"_s,
                  it.tipo == Tipo::Produto ? u"84137080"_s : u"73181500"_s});
            const double lote = it.tipo == Tipo::Comprado ? 50.0 * s_.entre(1, 10) : 10.0 * s_.entre(1, 5);
            const double minimo = it.tipo == Tipo::Fantasma ? 0.0 : 5.0 * s_.entre(0, 10);
            pest({kEmp, kUni, it.codigo, it.planejador, double(it.ciclo), double(it.prazo), lote, lote * 10, lote / 10,
                  minimo, minimo * 4, minimo * 2, QString::number(s_.entre(1, 9)), u"1"_s, u"N"_s,
                  u"N"_s, u"N"_s});
            if (it.tipo == Tipo::Produto)
                dfit({it.codigo, txt(famVenda[i % 4])});
            if (i < 20)
                logi({kEmp, kUni, it.codigo, cadastro, u"081500"_s, txt("INCLUSÃO"), u"DEMO"_s});
        }
    }

    // The rows of the structures and of the routings.
    void gravaEstruturasERoteiros()
    {
        auto& este = grava("ENGAESTE", "AESTE_COD_PRODUTO,AESTE_REV_PRODUTO,AESTE_COD_COMP,AESTE_REV_COMP,AESTE_QNT_UTIL,"
                                       "AESTE_SEQUENCIA,AESTE_OPERACAO,AESTE_COD_PROJETO,AESTE_NRO_PECAS,AESTE_COMPRIMENTO,"
                                       "AESTE_LARGURA,AESTE_PORC_REFUGO,AESTE_PORC_MINIMO,AESTE_PORC_PRODUTO,AESTE_QNT_MINIMA,"
                                       "AESTE_ITEM_DESENHO,AESTE_UM_PROJETO");
        for (const Item& it : itens_)
            for (const Componente& c : it.estrutura)
                este({it.codigo, u"01"_s, itens_[c.item].codigo, c.revisao, c.qtd, c.sequencia,
                      c.operacao, QString(), c.qtd, 0.0, 0.0, 2.0, 0.0, 100.0, c.qtd, u"N"_s, itens_[c.item].um});
        auto& fosc = grava("ENGAFOSC");
        for (const Item& it : itens_)
            for (const Operacao& o : it.roteiro)
                fosc({it.codigo, u"01"_s, u"01"_s, o.codigo, o.prioridade, subs_[o.subcentro].codigo,
                      o.qualificacao, o.preparacao, o.execucao, o.lote, 1.0, 100.0, o.operadores});
    }

    // Production sequence of the items made on each subcentre (a few left without one).
    void gravaSequencias()
    {
        auto& sqpr = grava("CPRASQPR");
        QVector<int> proximaSeq(subs_.size(), 0);
        for (int i = 0; i < itens_.size(); ++i) {
            if (i % 10 == 9)
                continue;
            QHash<int, bool> feitos;
            for (const Operacao& o : itens_[i].roteiro)
                if (o.prioridade == QLatin1String("00") && !feitos.contains(o.subcentro) && proximaSeq[o.subcentro] < 999) {
                    feitos.insert(o.subcentro, true);
                    sqpr({subs_[o.subcentro].codigo, itens_[i].codigo, u"01"_s, num(++proximaSeq[o.subcentro], 3)});
                }
        }
        // The stopped cell keeps the sequence of the products it may take.
        for (int k = 0; k < noParado_.size() && k < 999; ++k)
            sqpr({subs_[parado_].codigo, itens_[noParado_[k]].codigo, u"01"_s, num(k + 1, 3)});
    }

    // Setup times between products on the assembly subcentres, the bottleneck's and those of a
    // qualification no longer held.
    void gravaPreparosEntreProdutos()
    {
        auto& sep = grava("SeqEntreProduto", "CodigoEmp,Subcentro,Produto,ProdutoAnt,Preparacao,Qualificacao");
        for (int sc : porTipo_.value(u"MONTAGEM"_s)) {
            QVector<int> produtos;
            for (int i = 0; i < primeiroSub_ && produtos.size() < 6; ++i)
                for (const Operacao& o : itens_[i].roteiro)
                    if (o.subcentro == sc && o.prioridade == QLatin1String("00"))
                        produtos.append(i);
            for (int a = 0; a < produtos.size(); ++a) {
                sep({kEmp, subs_[sc].codigo, itens_[produtos[a]].codigo, QString(), 60.0, u"M1"_s});
                for (int b = 0; b < produtos.size(); ++b)
                    if (a != b)
                        sep({kEmp, subs_[sc].codigo, itens_[produtos[a]].codigo, itens_[produtos[b]].codigo,
                             double(10 * (1 + (a + b) % 5)), u"M1"_s});
            }
        }
        setupsGargalo(sep);
        setupsQualificacaoPerdida(sep);
    }

    // The products of the bottleneck may move to the other lathes: each of their operations
    // there gets an alternative on the next cell of its kind (when the routing has none) and
    // one on the stopped cell. Drawn from no random sequence.
    void alternativasDoGargalo()
    {
        const int gargalo = gargaloProgramacao();
        const QVector<int> mesmos = porTipo_.value(subs_[gargalo].tipo);
        for (int i = 0; i < primeiroSub_; ++i) {
            Item& it = itens_[i];
            const QVector<Operacao> roteiro = it.roteiro;
            for (const Operacao& o : roteiro) {
                if (o.prioridade != QLatin1String("00") || o.subcentro != gargalo)
                    continue;
                const bool temAlternativa = std::any_of(roteiro.begin(), roteiro.end(), [&](const Operacao& a) {
                    return a.codigo == o.codigo && a.prioridade != QLatin1String("00");
                });
                if (!temAlternativa && mesmos.size() > 1) {
                    Operacao alt = o;
                    alt.prioridade = u"01"_s;
                    alt.subcentro = mesmos[(mesmos.indexOf(gargalo) + 1) % mesmos.size()];
                    it.roteiro.append(alt);
                }
                if (parado_ >= 0) {
                    Operacao alt = o;
                    alt.prioridade = u"02"_s;
                    alt.subcentro = parado_;
                    it.roteiro.append(alt);
                    if (!noParado_.contains(i))
                        noParado_.append(i);
                }
            }
        }
    }

    // The bottleneck subcentre the programming examples use: the first lathe cell that works
    // above its capacity.
    int gargaloProgramacao() const
    {
        for (int i = 0; i < subs_.size(); ++i)
            if (subs_[i].gargalo)
                return i;
        return 0;
    }

    // The first items made on a subcentre (its first-priority operations), at most `maximo`.
    QVector<int> produtosNoSubcentro(int sc, int maximo) const
    {
        QVector<int> produtos;
        for (int i = 0; i < itens_.size() && produtos.size() < maximo; ++i)
            for (const Operacao& o : itens_[i].roteiro)
                if (o.subcentro == sc && o.prioridade == QLatin1String("00") && !produtos.contains(i))
                    produtos.append(i);
        return produtos;
    }

    // Setups between the products of the bottleneck (a product change costs time there too).
    void setupsGargalo(Gravador& sep)
    {
        const int sc = gargaloProgramacao();
        const QVector<int> produtos = produtosNoSubcentro(sc, 8);
        for (int a = 0; a < produtos.size(); ++a)
            for (int b = 0; b < produtos.size(); ++b)
                if (a != b)
                    sep({kEmp, subs_[sc].codigo, itens_[produtos[a]].codigo, itens_[produtos[b]].codigo,
                         double(15 * (1 + (a + b) % 3)), u"T1"_s});
    }

    // Setups of the first painting booth, those after its first product with a qualification the
    // company no longer has ("Z9": left out of the booth's grid in 3.2.4, reached by browsing).
    void setupsQualificacaoPerdida(Gravador& sep)
    {
        const QVector<int> cabines = porTipo_.value(u"PINTURA"_s);
        if (cabines.isEmpty())
            return;
        const int sc = cabines.first();
        const QVector<int> produtos = produtosNoSubcentro(sc, 4);
        for (int a = 0; a < produtos.size(); ++a)
            for (int b = 0; b < produtos.size(); ++b)
                if (a != b)
                    sep({kEmp, subs_[sc].codigo, itens_[produtos[a]].codigo, itens_[produtos[b]].codigo,
                         double(5 * (1 + a + b)), QString::fromLatin1(b == 0 ? "Z9" : "P1")});
    }

    // Hours the bottleneck's programmes of the last weeks and of last month could not place,
    // carried into this week and this month (the F3 list and "Saldo Anterior" show them).
    void saldosProgramacao()
    {
        const QString sub = subs_[gargaloProgramacao()].codigo;
        auto semana = [](const QDate& d) -> QString {
            int ano = 0;
            const int n = d.weekNumber(&ano);
            return num(n, 2) + QString::number(ano);
        };
        // The first productive day of the ISO week of d.
        auto inicioSemana = [this, &semana](const QDate& d) {
            QDate x = d.addDays(1 - d.dayOfWeek());
            while (semana(x) == semana(d) && !producao(x))
                x = x.addDays(1);
            return semana(x) == semana(d) ? d8(x) : QString();
        };
        auto& gs = grava("SALDOSEMANASFC", "CODIGOEMP,SUBCENTRO,SEMANASALDO,DATAPRODPROX,DEMANDA");
        gs({kEmp, sub, semana(hoje_.addDays(-14)), inicioSemana(hoje_.addDays(-7)), 4.75});
        gs({kEmp, sub, semana(hoje_.addDays(-7)), inicioSemana(hoje_), 6.5});
        const QDate mes(hoje_.year(), hoje_.month(), 1);
        const QDate anterior = mes.addMonths(-1);
        auto& gm = grava("SALDOMESSFC", "CODIGOEMP,SUBCENTRO,MESSALDO,DATAPRODPROX,DEMANDA");
        gm({kEmp, sub, num(anterior.month(), 2) + QString::number(anterior.year()), d8(proximoProd(mes)), 12.25});
    }

    // ---- shifts and daily capacity ---------------------------------------------------------

    void capacidade()
    {
        auto& ctct = grava("CPRACTCT", "ACTCT_EMPRESA,ACTCT_UNIDADE,ACTCT_MAQUINA,ACTCT_DATA_INI,ACTCT_DATA_FIN,ACTCT_NUM_TUR_01,"
                                       "ACTCT_NUM_TUR_02,ACTCT_NUM_TUR_03,ACTCT_NUM_TUR_04,ACTCT_NUM_TUR_05,ACTCT_NUM_TUR_06,"
                                       "ACTCT_NUM_TUR_07,ACTCT_NUM_TUR_08,ACTCT_NUM_TUR_09");
        auto& ccmo = grava("CPRACCMO", "ACCMO_TABELA,ACCMO_RECURSO,ACCMO_DATA,ACCMO_TEMPO_BRUTO,ACCMO_TEMPO_PROGR,"
                                       "ACCMO_TEMPO_IMPRE,ACCMO_TEMPO_CAPAC,ACCMO_TEMPO_PLANE,ACCMO_TEMPO_OP");
        const double horas[3] = {7.5, 7.5, 7.0};
        const QString S = u"S"_s, N = u"N"_s;
        const QDate inicio = hoje_.addDays(-t_.diasCapAntes), fim = hoje_.addDays(t_.diasCapDepois);
        QDate primeiro = inicio;
        for (const Subcentro& sc : subs_)
            if (sc.inicioTurnos.isValid())
                primeiro = std::min(primeiro, sc.inicioTurnos);
        // The first cell (by code) of the most machines stops on one production day of this
        // week: its machines keep their shift rows and capacity rows, with no shift worked.
        int semTurnos = -1;
        for (int i = 0; i < subs_.size(); ++i)
            if (i != parado_ && (semTurnos < 0 || subs_[i].maquinas.size() > subs_[semTurnos].maquinas.size() ||
                                 (subs_[i].maquinas.size() == subs_[semTurnos].maquinas.size() &&
                                  subs_[i].codigo < subs_[semTurnos].codigo)))
                semTurnos = i;
        QDate diaSemTurnos;
        const QDate segunda = hoje_.addDays(1 - hoje_.dayOfWeek());
        for (int d : {2, 3, 4, 1, 0})
            if (producao(segunda.addDays(d)) && segunda.addDays(d) >= inicio) {
                diaSemTurnos = segunda.addDays(d);
                break;
            }
        for (QDate d = primeiro; d <= fim; d = d.addDays(1)) {
            if (!producao(d))
                continue;
            const QString dia = d8(d);
            QMap<QString, std::array<double, 3>> centros;
            for (int i = 0; i < subs_.size(); ++i) {
                const Subcentro& sc = subs_[i];
                if (sc.inicioTurnos.isValid() ? (d < sc.inicioTurnos || d > sc.fimTurnos) : d < inicio)
                    continue;
                // The subcentre's hours per work centre of its machines, by code.
                QMap<QString, std::array<double, 3>> partes;
                for (int m = 0; m < sc.maquinas.size(); ++m) {
                    const int turnos = i == semTurnos && d == diaSemTurnos ? 0 : sc.turnos;
                    ctct({kEmp, kUni, sc.maquinas[m], dia, dia, turnos >= 1 ? S : N, turnos >= 2 ? S : N, turnos >= 3 ? S : N,
                          N, N, N, N, N, N});
                    // As the capacity recalculation computes it.
                    const double u = sc.fatores[m] > 0 ? sc.fatores[m] / 100.0 : 1.0;
                    double g = 0, k = 0;
                    for (int t = 0; t < turnos; ++t) {
                        k += arred(u * horas[t], 2);
                        g += horas[t];
                    }
                    const double im = std::max(0.0, g - arred(u * g, 2));
                    ccmo({u"MAQN"_s, sc.maquinas[m], dia, g, 0.0, im, k, 0.0, 0.0});
                    for (auto* soma : {&partes[sc.centros[m]], &centros[sc.centros[m]]}) {
                        (*soma)[0] += g;
                        (*soma)[1] += im;
                        (*soma)[2] += k;
                    }
                }
                // As the capacity recalculation leaves it: it goes through the machines by work
                // centre, then subcentre, and writes the subcentre's row as the sum of its
                // machines under that work centre, so a subcentre shared by work centres keeps
                // the part of the last one. Each work centre's row sums its own part.
                const std::array<double, 3>& s = partes.last();
                ccmo({u"SBCT"_s, sc.codigo, dia, s[0], 0.0, s[1], s[2], 0.0, 0.0});
            }
            for (auto it = centros.constBegin(); it != centros.constEnd(); ++it)
                ccmo({u"CTRB"_s, it.key(), dia, it.value()[0], 0.0, it.value()[1], it.value()[2], 0.0, 0.0});
        }
    }

    // ---- stock -----------------------------------------------------------------------------

    void estoque()
    {
        auto& loca = grava("GRLALOCA", "ALOCA_EMPRESA,ALOCA_UNIDADE,ALOCA_LOCALIZACAO,ALOCA_DESCRICAO,ALOCA_STATUS,"
                                       "ALOCA_BLOQUEADO,ALOCA_BLOQUEIO_MRP,ALOCA_GENERICO");
        struct Loc { const char* c; const char* d; const char* st; const char* bl; const char* mrp; };
        const Loc locs[] = {{"ALM01", "Almoxarifado central", "A", "N", "N"}, {"ALM02", "Almoxarifado de peças", "A", "N", "N"},
                            {"EXPED", "Expedição", "A", "N", "N"},            {"QUARENT", "Quarentena da qualidade", "A", "S", "S"},
                            {"ANTIGO", "Depósito desativado", "I", "S", "S"}};
        for (const Loc& l : locs)
            loca({kEmp, kUni, txt(l.c), txt(l.d), txt(l.st), txt(l.bl), txt(l.mrp), u"N"_s});
        auto& estq = grava("ADMAESTQ");
        for (int i = 0; i < itens_.size(); ++i) {
            const Item& it = itens_[i];
            if (it.tipo == Tipo::Fantasma)
                continue;
            // About one item in four has nothing on hand: the short ones.
            if (s_.chance(25))
                continue;
            const double base = it.tipo == Tipo::Comprado ? 50.0 * s_.entre(1, 40) : 5.0 * s_.entre(1, 30);
            estq({kEmp, kUni, it.codigo, it.tipo == Tipo::Produto ? u"EXPED"_s : u"ALM01"_s, base});
            if (s_.chance(20))
                estq({kEmp, kUni, it.codigo, u"ALM02"_s, base / 5});
            if (s_.chance(10))
                estq({kEmp, kUni, it.codigo, u"QUARENT"_s, 10.0});
        }
    }

    // ---- MSV, routing demand, events, production orders ------------------------------------

    void explode(QVector<Evento>& rede, int item, int itemPai, long long superior, int nivel, double estrut, double qtdPai,
                 int termino, const QString& sequencia, bool finalizada)
    {
        Evento e;
        e.numero = ++ultimoEvento_;
        e.superior = superior;
        e.item = item;
        e.itemPai = itemPai;
        e.nivel = nivel;
        e.estrut = estrut;
        e.bruta = finalizada ? 0.0 : arred(qtdPai * estrut, 3);
        e.nec = finalizada ? 0.0 : (s_.chance(70) ? e.bruta : arred(e.bruta / 2, 3));
        e.sequencia = sequencia;
        e.termino = termino;
        const Item& it = itens_[item];
        const int lead = it.tipo == Tipo::Comprado ? it.prazo : std::max(1, it.ciclo);
        e.inicio = seq(moveProd(dataSeq(termino), lead));
        const int pos = int(rede.size());
        rede.append(e);
        const double qtd = rede[pos].bruta;
        for (const Componente& c : it.estrutura) {
            if (rede[pos].inferior == 0)
                rede[pos].inferior = ultimoEvento_ + 1;
            explode(rede, c.item, item, rede[pos].numero, nivel + 1, c.qtd, qtd, rede[pos].inicio, c.sequencia, finalizada);
        }
    }

    // The writers of the sales plan's rows.
    struct GravadoresMsv {
        Gravador &msvn, &mset, &dem, &even;
    };

    // The sales plan: each product's deliveries week by week on its applications (customers'
    // orders; export too for every fourth product), with their headers and routing demand, the
    // event tree and orders of each processed delivery, and a closed order for some delivered ones.
    void msv()
    {
        auto& msvn = grava("VNDAMSVN");
        auto& mset = grava("VNDAMSET");
        auto& dem = grava("DEMANDAMSV");
        auto& even = grava("PLNAEVEN", "AEVEN_EMPRESA,AEVEN_UNIDADE,AEVEN_NUM_EVENTO,AEVEN_TIPO_EVENTO,AEVEN_APLICACAO,"
                                       "AEVEN_PRODUTO,AEVEN_REV_PRODUTO,AEVEN_DAT_ENT_P,AEVEN_PRIORIDADE,AEVEN_COD_ITEM,"
                                       "AEVEN_REVISAO_ITEM,AEVEN_COD_ITEM_PAI,AEVEN_REV_ITEM_PAI,AEVEN_P_SUPERIOR,"
                                       "AEVEN_P_INFERIOR,AEVEN_NIVEL,AEVEN_SEQ_MONTAGEM,AEVEN_PROCEDENCIA,AEVEN_LEAD_TIME,"
                                       "AEVEN_DATA_INICIO,AEVEN_DATA_TERMINO,AEVEN_DATA_LIMITE,AEVEN_QTD_ESTRUT,"
                                       "AEVEN_QTD_BRUTA,AEVEN_QTD_ALOCAR,AEVEN_QTD_NEC");
        gevor_ = &grava("PLNAEVOR", "AEVOR_EMPRESA,AEVOR_UNIDADE,AEVOR_NUM_EVENTO,AEVOR_TIPO_ORDEM,AEVOR_ORDEM_N,AEVOR_LINHA_ORDEM");
        preparaOrdens();
        preparaRequisicoes();

        GravadoresMsv g{msvn, mset, dem, even};
        for (int p = 0; p < t_.produtos; ++p) {
            struct Apl { QString codigo; int presenca; QString cliente; };
            QVector<Apl> apls{{u"PEDIDO"_s, 80, clientes_[p % clientes_.size()]}};
            if (p % 4 == 1)
                apls.append({u"EXPORTACAO"_s, 40, clientes_.last()});
            for (const Apl& apl : apls)
                entregasDaAplicacao(g, p, apl.codigo, apl.presenca, apl.cliente);
        }
    }

    // A product's deliveries on one application: in the weeks drawn, one or two per week.
    void entregasDaAplicacao(GravadoresMsv& g, int p, const QString& aplicacao, int presenca, const QString& cliente)
    {
        const QDate segunda = hoje_.addDays(1 - hoje_.dayOfWeek());
        const QString moeda = u"R$"_s;
        const Item& prod = itens_[p];
        bool cabecalho = false;
        QHash<QString, bool> datasDemanda;
        for (int w = -t_.semanasAntes; w < t_.semanasDepois; ++w) {
            if (!s_.chance(presenca))
                continue;
            const QDate contrato = proximoProd(segunda.addDays(7 * w + 3));
            if (!noCalendario(contrato))
                continue;
            const int copias = s_.chance(t_.copiasPct) ? 2 : 1;
            for (int c = 0; c < copias; ++c) {
                Entrega e = sorteiaEntrega(p, aplicacao, contrato, c, w);
                const bool processada = (e.status == QLatin1String("R") || e.status == QLatin1String("A") ||
                                         e.status == QLatin1String("F")) &&
                                        w >= -t_.semanasPassadasMrp;
                QVector<Evento> rede;
                if (processada) {
                    explode(rede, p, -1, 0, 1, 1.0, e.original, seq(e.prevista), u"0000"_s,
                            e.status == QLatin1String("F"));
                    e.primEvento = rede.first().numero;
                }
                if (!cabecalho) {
                    cabecalho = true;
                    g.msvn({kEmp, kUni, e.aplicacao, prod.codigo, u"01"_s, u"C"_s, cliente,
                            u"01"_s, QString(), d8(segunda.addDays(-7 * t_.semanasAntes - 30)), QString(),
                            u" "_s});
                }
                const QString flagsCm = e.status == QLatin1String("R") || e.status == QLatin1String("A") ? e.status
                                                                                                         : u" "_s;
                g.mset({kEmp, kUni, e.aplicacao, prod.codigo, u"01"_s, d8(e.contrato), e.prioridade,
                        e.original, e.encomendada, e.entregue, d8(e.prevista), d8(e.prevista), moeda,
                        arred(e.encomendada * prod.preco, 2), e.status, num(e.primEvento, 10), u"N"_s,
                        u"S"_s, u"N"_s, u"S"_s, u"N"_s, flagsCm});
                entregas_.append(e);
                const QString dataDem = d8(e.contrato);
                if (!datasDemanda.contains(dataDem)) {
                    datasDemanda.insert(dataDem, true);
                    for (const Operacao& o : prod.roteiro)
                        if (o.prioridade == QLatin1String("00"))
                            g.dem({kEmp, kUni, e.aplicacao, prod.codigo, u"01"_s, dataDem, o.codigo,
                                   subs_[o.subcentro].codigo, o.preparacao, o.execucao, o.lote, o.operadores});
                }
                if (processada)
                    ordensDaRede(e, rede);
                gravaEventos(g.even, e, prod, rede);
                if (e.status == QLatin1String("E") && s_.chance(t_.encerradasPct))
                    ordemEncerrada(e);
            }
        }
    }

    // One delivery of a week (the second of a week, `copia` 1, at a lower priority and half the
    // quantity): its quantities and its status, as of today.
    Entrega sorteiaEntrega(int p, const QString& aplicacao, const QDate& contrato, int copia, int w)
    {
        const double base = itens_[p].base;
        Entrega e;
        e.aplicacao = aplicacao;
        e.produto = p;
        e.contrato = contrato;
        e.prioridade = copia == 0 ? u"9"_s : u"5"_s;
        e.encomendada = std::max(5.0, 5.0 * std::round(base * s_.real(0.7, 1.3) / (copia + 1) / 5.0));
        e.original = e.encomendada;
        e.prevista = s_.chance(20) ? moveProd(contrato, s_.entre(1, 2)) : contrato;
        const int r = s_.entre(0, 99);
        if (contrato < hoje_) {
            if (r < 60) {
                e.status = u"E"_s;
                e.entregue = e.encomendada;
            } else if (r < 75) {
                e.status = u"F"_s;
                e.entregue = 5.0 * std::floor(e.encomendada * 0.8 / 5.0);
            } else {
                e.status = u"A"_s;
                const double parte = s_.real(0.0, 0.6);
                // Some are mostly delivered (10 to 20 % still open: what "Finalizar
                // Entregas" lists), the first of the plant was ordered with nothing.
                if (!zeroEncomendado_) {
                    zeroEncomendado_ = true;
                    e.encomendada = 0;
                    e.entregue = 0;
                } else {
                    e.entregue = 5.0 * std::floor(e.encomendada * (r >= 92 ? 0.85 : parte) / 5.0);
                }
            }
        } else if (w <= t_.semanasMrp) {
            e.status = r < 25 ? u" "_s : r < 80 ? u"R"_s : u"A"_s;
        } else {
            e.status = u" "_s;
        }
        // An altered delivery was processed with its first quantity.
        if (e.status == QLatin1String("A") && contrato >= hoje_)
            e.encomendada = e.original + 5.0 * s_.entre(1, 4);
        return e;
    }

    // The event rows of a delivery's tree.
    void gravaEventos(Gravador& even, const Entrega& e, const Item& prod, const QVector<Evento>& rede)
    {
        for (const Evento& ev : rede) {
            const Item& it = itens_[ev.item];
            even({kEmp, kUni, num(ev.numero, 10), ev.firme ? u"F"_s : u"P"_s,
                  e.aplicacao, prod.codigo, u"01"_s, d8(e.contrato), e.prioridade, it.codigo,
                  u"01"_s, ev.itemPai >= 0 ? itens_[ev.itemPai].codigo : QString(),
                  ev.itemPai >= 0 ? u"01"_s : QString(), num(ev.superior, 10), ev.inferior, ev.nivel,
                  ev.sequencia, it.procedencia,
                  it.tipo == Tipo::Comprado ? it.prazo : it.ciclo, ev.inicio, ev.termino, ev.termino, ev.estrut,
                  ev.bruta, ev.bruta, ev.nec});
        }
    }

    // ---- levelling demonstration (MPS analysis, master-plan export) --------------------------
    // A dosing pump assembled in two operations on one assembly cell, then inspected, sequenced
    // on both subcentres, with four weekly open deliveries: stock of 30 covers the first delivery
    // of 20 (and, compared whole, every delivery but the one of 40), and the second delivery is
    // planned on the Saturday before its contractual date, a day without capacity. Rows of their
    // own, drawn from no random sequence: the rest of the plant stays as it was.
    void demonstracaoNivelamento()
    {
        const QVector<int> montagens = porTipo_.value(u"MONTAGEM"_s);
        const QVector<int> inspecoes = porTipo_.value(u"INSPECAO"_s);
        if (montagens.isEmpty() || inspecoes.isEmpty() || clientes_.isEmpty())
            return;
        const QString cod = u"PA-90001"_s, rev = u"01"_s, apl = u"PEDIDO"_s;
        const QString montagem = subs_[montagens.first()].codigo, inspecao = subs_[inspecoes.first()].codigo;
        const QString cadastro = d8(inicioCal_.addDays(10));
        const double preco = 2800.0;
        grava("ENGAITCD")(
            {cod, txt("Bomba dosadora BD-9001"), u"PRODUTO"_s, u"PC"_s, u"AT"_s});
        grava("ENGAITDT")({kEmp, kUni, cod, rev, u"F"_s, u"CARLOS"_s, rev});
        grava("ENGAIREV")({cod, rev, cadastro, cadastro});
        grava("CSTADCIT")(
            {kEmp, kUni, cod, u"CONS"_s, u"1.1.3.02"_s, u"84137080"_s});
        grava("ADMAPEST")({kEmp, kUni, cod, u"DEMO"_s, 3.0, 0.0, 10.0, 100.0, 1.0, 0.0, 0.0,
                                                 0.0, u"4"_s, u"1"_s, u"N"_s,
                                                 u"N"_s, u"N"_s});
        grava("VNDADFIT")({cod, u"BOMBAS"_s});
        struct Op { const char* codigo; QString subcentro; const char* qualificacao; double preparacao, execucao; };
        const Op ops[] = {{"0010", montagem, "M1", 30.0, 45.0}, {"0020", montagem, "M1", 15.0, 30.0},
                          {"0030", inspecao, "I1", 10.0, 12.0}};
        auto& fosc = grava("ENGAFOSC");
        for (const Op& o : ops)
            fosc({cod, rev, rev, txt(o.codigo), u"00"_s, o.subcentro, txt(o.qualificacao), o.preparacao,
                  o.execucao, 1.0, 1.0, 100.0, u"001"_s});
        // Sequences far above those the plant gives.
        auto& sqpr = grava("CPRASQPR");
        sqpr({montagem, cod, rev, u"901"_s});
        sqpr({inspecao, cod, rev, u"901"_s});
        grava("VNDAMSVN")(
            {kEmp, kUni, apl, cod, rev, u"C"_s, clientes_.first(), u"01"_s, QString(), cadastro,
             QString(), u" "_s});
        auto& mset = grava("VNDAMSET");
        auto& dem = grava("DEMANDAMSV");
        const QDate segunda = hoje_.addDays(1 - hoje_.dayOfWeek());
        const double quantidades[] = {20.0, 20.0, 40.0, 20.0};
        for (int w = 1; w <= 4; ++w) {
            const QDate contrato = proximoProd(segunda.addDays(7 * w + 2));
            if (!noCalendario(contrato))
                continue;
            // The second one planned on the Saturday before.
            const QDate prevista = w == 2 ? segunda.addDays(7 * w - 2) : contrato;
            const double qtd = quantidades[w - 1];
            mset({kEmp, kUni, apl, cod, rev, d8(contrato), u"9"_s, qtd, qtd, 0.0, d8(prevista), d8(prevista),
                  u"R$"_s, qtd * preco, u" "_s, num(0, 10), u"N"_s, u"S"_s,
                  u"N"_s, u"S"_s, u"N"_s, u" "_s});
            for (const Op& o : ops)
                dem({kEmp, kUni, apl, cod, rev, d8(contrato), txt(o.codigo), o.subcentro, o.preparacao, o.execucao, 1.0,
                     u"001"_s});
        }
        grava("ADMAESTQ")(
            {kEmp, kUni, cod, u"EXPED"_s, 30.0});
    }


    // The writers of the analyses' own items and the rows every one of them has.
    struct ItensAvulsos {
        struct Novo { const char* codigo; const char* descricao; const char* familia; const char* um; const char* status;
                      const char* procedencia; bool revisao2, custo; };
        Gravador &itcd, &itdt, &irev, &dcit, &pest, &estq, &este;
        QString cadastro;
        QDate hoje;

        void novo(const Novo& n)
        {
            const QString r01 = u"01"_s, r02 = u"02"_s;
            const QString codigo = QString::fromLatin1(n.codigo);
            itcd({codigo, txt(n.descricao), QString::fromLatin1(n.familia), QString::fromLatin1(n.um), QString::fromLatin1(n.status)});
            itdt({kEmp, kUni, codigo, r01, QString::fromLatin1(n.procedencia), u"CARLOS"_s, r01});
            irev({codigo, r01, cadastro, cadastro});
            if (n.revisao2)
                irev({codigo, r02, d8(hoje.addDays(-20)), d8(hoje.addDays(-20))});
            if (n.custo)
                dcit({kEmp, kUni, codigo, QLatin1String(n.procedencia) == QLatin1String("C") ? u"IND"_s : u"CONS"_s,
                      u"1.1.3.02"_s, u"84137080"_s});
        }
        void parametros(const QString& codigo, double ciclo, double prazo, double lote, double minimo, double maximo,
                        double ressup)
        {
            pest({kEmp, kUni, codigo, u"DEMO"_s, ciclo, prazo, lote, lote * 10, lote / 10, minimo, maximo, ressup,
                  u"4"_s, u"1"_s, u"N"_s, u"N"_s, u"N"_s});
        }
    };

    // ---- analyses of the demand and of the virtual stock -----------------------------------
    // Rows of their own, drawn from no random sequence, on codes of their own (the rest of the
    // plant stays as it was):
    // - PA-90002, a product outside every sales family (the coverage and the demand analysis
    //   by family leave it out) with open deliveries on two revisions; its structure holds a
    //   sub-assembly of the plant, a phantom kit and the seal CP-90001 twice (its revisions 01
    //   and 02), the second revision an obsolete sub-assembly with components of its own. No
    //   stock: three orders started last week and not released (one printed, one with a labour
    //   report) cover the first delivery, the second runs short, an order to come covers the
    //   third and the fourth runs short again. A sales instalment of the first calendar week
    //   (a week of fewer than seven days when the calendar starts midweek) was never delivered.
    // - PA-90003, a product without stock parameters, with forecast to be firmed (previsao()).
    // - CP-90002 to CP-90004, bearings with stock only: above the maximum, below the minimum and
    //   at the reorder point.
    // Steps: the bearings and the product without parameters; the seal and the obsolete
    // sub-assembly; the product, its structure and routing; its deliveries; its orders; the
    // instalment never delivered.
    void demonstracaoAnalises()
    {
        const QVector<int> montagens = porTipo_.value(u"MONTAGEM"_s);
        const QVector<int> inspecoes = porTipo_.value(u"INSPECAO"_s);
        if (montagens.isEmpty() || inspecoes.isEmpty() || clientes_.isEmpty() || primeiroKit_ >= itens_.size())
            return;
        const QString cadastro = d8(inicioCal_.addDays(10));
        auto& itcd = grava("ENGAITCD");
        auto& itdt = grava("ENGAITDT");
        auto& irev = grava("ENGAIREV");
        auto& dcit = grava("CSTADCIT");
        auto& pest = grava("ADMAPEST");
        auto& estq = grava("ADMAESTQ");
        auto& este = grava("ENGAESTE");
        ItensAvulsos avulsos{itcd, itdt, irev, dcit, pest, estq, este, cadastro, hoje_};
        rolamentosDasSelecoes(avulsos);
        // The product without stock parameters.
        avulsos.novo({"PA-90003", "Bomba de vácuo BV-9003", "PRODUTO", "PC", "AT", "F", false, true});
        const int iSelo = seloESubmontagemObsoleta(avulsos);
        const int iProd = produtoDasAnalises(avulsos, iSelo, montagens.first(), inspecoes.first());
        const QVector<QDate> contratos = entregasDasAnalises(iProd, cadastro);
        ordensDasAnalises(iProd, contratos);
        parcelaNuncaEntregue(iProd);
    }

    // The bearings of the stock selections.
    void rolamentosDasSelecoes(ItensAvulsos& avulsos)
    {
        const struct { const char* codigo; const char* descricao; double estoque; } rolamentos[] = {
            {"CP-90002", "Rolamento 6310 2RS - acima do máximo", 60},
            {"CP-90003", "Rolamento 6312 2RS - abaixo do mínimo", 5},
            {"CP-90004", "Rolamento 6314 2RS - no ponto de ressuprimento", 20}};
        for (const auto& r : rolamentos) {
            avulsos.novo({r.codigo, r.descricao, "ROLAMENTO", "PC", "AT", "C", false, true});
            avulsos.parametros(QString::fromLatin1(r.codigo), 0, 10, 50, 10, 40, 20);
            avulsos.estq({kEmp, kUni, QString::fromLatin1(r.codigo), u"ALM01"_s, r.estoque});
        }
    }

    // The seal, bought, in two revisions, and the obsolete sub-assembly with components of its
    // own; the seal's place among the items.
    int seloESubmontagemObsoleta(ItensAvulsos& avulsos)
    {
        const QString r01 = u"01"_s;
        avulsos.novo({"CP-90001", "Selo mecânico 25mm", "VEDACAO", "PC", "AT", "C", true, true});
        avulsos.parametros(u"CP-90001"_s, 0, 12, 50, 0, 0, 0);
        avulsos.estq({kEmp, kUni, u"CP-90001"_s, u"ALM01"_s, 40.0});
        Item selo;
        selo.tipo = Tipo::Comprado;
        selo.codigo = u"CP-90001"_s;
        selo.descricao = txt("Selo mecânico 25mm");
        selo.familia = u"VEDACAO"_s;
        selo.um = u"PC"_s;
        selo.procedencia = u"C"_s;
        selo.prazo = 12;
        const int iSelo = int(itens_.size());
        itens_.append(selo);

        avulsos.novo({"SM-90001", "Conjunto de vedação antigo (obsoleto)", "CONJUNTO", "PC", "OB", "F", false, true});
        avulsos.parametros(u"SM-90001"_s, 3, 0, 10, 0, 0, 0);
        avulsos.este({u"SM-90001"_s, r01, itens_[primeiroComp_ + 1].codigo, r01, 2.0, u"0010"_s, u"0010"_s});
        avulsos.este({u"SM-90001"_s, r01, selo.codigo, r01, 1.0, u"0020"_s, u"0010"_s});
        return iSelo;
    }

    // The product, its structure on both revisions and its routing (assembly, inspection); its
    // place among the items.
    int produtoDasAnalises(ItensAvulsos& avulsos, int iSelo, int montagemSc, int inspecaoSc)
    {
        const QString r01 = u"01"_s, r02 = u"02"_s;
        avulsos.novo({"PA-90002", "Bomba submersível BS-9002", "PRODUTO", "PC", "AT", "F", true, true});
        Item prod;
        prod.tipo = Tipo::Produto;
        prod.codigo = u"PA-90002"_s;
        prod.descricao = txt("Bomba submersível BS-9002");
        prod.familia = u"PRODUTO"_s;
        prod.um = u"PC"_s;
        prod.procedencia = u"F"_s;
        prod.ciclo = 4;
        prod.planejador = u"DEMO"_s;
        prod.comprador = u"CARLOS"_s;
        auto componente = [](int item, double qtd, const char* sequencia, const QString& revisao) {
            Componente c;
            c.item = item;
            c.qtd = qtd;
            c.sequencia = QString::fromLatin1(sequencia);
            c.operacao = u"0010"_s;
            c.revisao = revisao;
            return c;
        };
        prod.estrutura = {componente(primeiroSub_, 1.0, "0010", r01), componente(iSelo, 2.0, "0020", r01),
                          componente(iSelo, 1.0, "0030", r02), componente(primeiroKit_, 1.0, "0040", r01)};
        auto& este = avulsos.este;
        for (const Componente& c : prod.estrutura)
            este({prod.codigo, r01, itens_[c.item].codigo, c.revisao, c.qtd, c.sequencia, c.operacao});
        este({prod.codigo, r02, u"SM-90001"_s, r01, 1.0, u"0010"_s, u"0010"_s});
        este({prod.codigo, r02, itens_[iSelo].codigo, r01, 2.0, u"0020"_s, u"0010"_s});
        este({prod.codigo, r02, itens_[primeiroSub_].codigo, r01, 1.0, u"0030"_s, u"0010"_s});
        Operacao montagem;
        montagem.codigo = u"0010"_s;
        montagem.prioridade = u"00"_s;
        montagem.subcentro = montagemSc;
        montagem.preparacao = 30.0;
        montagem.execucao = 40.0;
        montagem.operadores = u"001"_s;
        montagem.qualificacao = u"M1"_s;
        Operacao inspecao = montagem;
        inspecao.codigo = u"0020"_s;
        inspecao.subcentro = inspecaoSc;
        inspecao.preparacao = 10.0;
        inspecao.execucao = 15.0;
        inspecao.qualificacao = u"I1"_s;
        prod.roteiro = {montagem, inspecao};
        auto& fosc = grava("ENGAFOSC");
        for (const QString& rev : {r01, r02})
            for (const Operacao& o : prod.roteiro)
                fosc({prod.codigo, rev, r01, o.codigo, o.prioridade, subs_[o.subcentro].codigo, o.qualificacao, o.preparacao,
                      o.execucao, o.lote, 1.0, 100.0, o.operadores});
        avulsos.parametros(prod.codigo, 4, 0, 10, 0, 0, 0);
        const int iProd = int(itens_.size());
        itens_.append(prod);
        return iProd;
    }

    // The product's deliveries of the next four weeks, the third on the second revision, with
    // their routing demand; the contract dates of all four (also those off the calendar).
    QVector<QDate> entregasDasAnalises(int iProd, const QString& cadastro)
    {
        const QString r01 = u"01"_s, r02 = u"02"_s, apl = u"PEDIDO"_s;
        const Item& prod = itens_[iProd];
        auto& msvn = grava("VNDAMSVN");
        auto& mset = grava("VNDAMSET");
        auto& dem = grava("DEMANDAMSV");
        for (const QString& rev : {r01, r02})
            msvn({kEmp, kUni, apl, prod.codigo, rev, u"C"_s, clientes_.first(), u"01"_s, QString(),
                  cadastro, QString(), u" "_s});
        const QDate segunda = hoje_.addDays(1 - hoje_.dayOfWeek());
        QVector<QDate> contratos;
        const double quantidades[] = {20.0, 40.0, 20.0, 20.0};
        for (int w = 1; w <= 4; ++w) {
            const QDate contrato = proximoProd(segunda.addDays(7 * w + 2));
            contratos.append(contrato);
            if (!noCalendario(contrato))
                continue;
            const QString rev = w == 3 ? r02 : r01;
            const double qtd = quantidades[w - 1];
            mset({kEmp, kUni, apl, prod.codigo, rev, d8(contrato), u"9"_s, qtd, qtd, 0.0, d8(contrato),
                  d8(contrato), u"R$"_s, qtd * 3200.0, u" "_s, num(0, 10), u"N"_s,
                  u"S"_s, u"N"_s, u"S"_s, u"N"_s, u" "_s});
            for (const Operacao& o : prod.roteiro)
                dem({kEmp, kUni, apl, prod.codigo, rev, d8(contrato), o.codigo, subs_[o.subcentro].codigo, o.preparacao,
                     o.execucao, o.lote, o.operadores});
        }
        return contratos;
    }

    // Orders started last week and not released: one plain, one printed, one with a labour
    // report (setup, nothing made); and one to come, before the third delivery.
    void ordensDasAnalises(int iProd, const QVector<QDate>& contratos)
    {
        const QString apl = u"PEDIDO"_s;
        const Operacao montagem = itens_[iProd].roteiro.first();
        redeLiberada_ = false;
        const QDate necessidade = moveProd(hoje_, -2);
        for (int k = 0; k < 3; ++k) {
            impressa_ = k == 1;
            const QDate inicio = moveProd(hoje_, 6 - k);
            const QString op = ordem(iProd, apl, 10.0, inicio, necessidade, false, QString(), u"1"_s, iProd);
            if (k == 2) {
                const Subcentro& sc = subs_[montagem.subcentro];
                gapon_->operator()({op, montagem.codigo, sc.codigo, sc.maquinas.first(), u"PREP"_s, 1,
                                    u"DEMO"_s, 0.0, d8(inicio), u"0600000000"_s, d8(inicio),
                                    u"0700000000"_s, d8(inicio)});
            }
        }
        impressa_ = false;
        if (noCalendario(contratos[2]))
            ordem(iProd, apl, 60.0, contratos[1], moveProd(contratos[2], 1), false, QString(), u"1"_s, iProd);
    }

    // The instalment never delivered, on the first production day of the calendar.
    void parcelaNuncaEntregue(int iProd)
    {
        const QString r01 = u"01"_s, apl = u"PEDIDO"_s;
        const QString pedido = u"9000000002"_s;
        const QDate antiga = proximoProd(inicioCal_);
        grava("VNDAPECD")(
            {kEmp, kUni, pedido, u"C"_s, clientes_.first(), QString(), d8(antiga.addDays(-20)),
             d8(antiga.addDays(-20)), u"IND"_s, 0.0});
        grava("VNDAPEIT")(
            {kEmp, kUni, pedido, r01, itens_[iProd].codigo, r01, apl});
        grava("VNDAPEPC")({kEmp, kUni, pedido, r01, r01, d8(antiga), d8(antiga), u"5"_s,
                                                u"L"_s, 15.0, 0.0, 0.0, 0.0, u"R$"_s, 3200.0,
                                                d8(antiga.addDays(-5)), kZeroData});
    }

    // The routing demand of the open MRP events, written as the MRP occupation's "Carga
    // Demanda" writes it (every event that starts up to the calendar's end).
    long long demandaMrp()
    {
        Contexto c;
        c.gEmpresa = kEmp;
        c.gUnidade = Pad(kUni, 8);
        c.gTipoBanco = u"SQLITE"_s;
        descarregaTodos();
        // PostgreSQL plans the statement from the statistics of the tables: without them (rows
        // written in this transaction) it joins the events and the routings the slow way.
        if (esquema::motorDaConexao(bd_.stringConexao()) == esquema::Motor::PostgreSQL)
            for (const auto& g : gravadores_)
                bd_.executa(u"ANALYZE "_s + g->tabela());
        return bd_.executa(crp::SqlCarregaDemandaMrp(c, d8(fimCal_)));
    }

    void preparaOrdens()
    {
        gopsf_ = &grava("CPRAOPSF", "AOPSF_EMPRESA,AOPSF_UNIDADE,AOPSF_NUM_OP,AOPSF_COD_ITEM,AOPSF_REVISAO,AOPSF_APLICACAO,"
                                    "AOPSF_COD_PROJETO,AOPSF_LOTE,AOPSF_MATR_EMISSAO,AOPSF_DATA_EMISSAO,AOPSF_DATA_EFET,"
                                    "AOPSF_DATA_INI,AOPSF_DATA_NEC,AOPSF_DATA_ENC,AOPSF_DATA_TER,AOPSF_HORA_EFET,AOPSF_HORA_INI,"
                                    "AOPSF_NUM_ULT_PARC,AOPSF_QTD_FABRICAR,AOPSF_QTD_FABRICAD,AOPSF_REV_FO,AOPSF_MATR_CAD,"
                                    "AOPSF_MATR_EFE,AOPSF_TIPO_OP,AOPSF_NRO_IMPRESSAO");
        gopfo_ = &grava("CPRAOPFO", "AOPFO_EMPRESA,AOPFO_UNIDADE,AOPFO_NUM_OP,AOPFO_OPERACAO,AOPFO_PRIO_SCT,AOPFO_SUBCENTRO,"
                                    "AOPFO_QUALIFICACAO,AOPFO_PREPARACAO,AOPFO_EXECUCAO,AOPFO_LOT_PRODUCAO,AOPFO_QUANTIDADE,"
                                    "AOPFO_PERC,AOPFO_DATA_INI,AOPFO_HORA_INI,AOPFO_NRO_OPERADOR");
        ginfo_ = &grava("INFOOPFO", "CODIGOEMP,CODIGOUNIDADE,OP,OPERACAO,PRIORIDADE,DATALIMITE,HORALIMITE");
        galoc_ = &grava("ADMAALOC", "AALOC_EMPRESA,AALOC_UNIDADE,AALOC_NUM_OP,AALOC_LISTA,AALOC_LINHA,AALOC_COMPL,AALOC_COD_ITEM,"
                                    "AALOC_REVISAO,AALOC_COD_PROJETO,AALOC_OPERACAO,AALOC_SEQ_MONTAGEM,AALOC_NUM_ULT_PARC,"
                                    "AALOC_QTD_REQ,AALOC_QTD_ATENDIDA,AALOC_QTD_UTL_PRO,AALOC_NUM_ULT_DEV,AALOC_ORIGEM,"
                                    "AALOC_NRO_PECAS,AALOC_COMPRIMENTO,AALOC_LARGURA");
        ggera_ = &grava("GERAOPMPS", "CODIGOEMP,CODIGOUNIDADE,PRODUTO,CODIGOITEM,REVISAO,OPORIGEM,OP,STATUS,DATAATUAL,CODIGOMATRICULA");
        glote_ = &grava("CGQAMDLC", "AMDLC_EMPRESA,AMDLC_UNIDADE,AMDLC_COD_ITEM,AMDLC_NS_MP,AMDLC_NUM_OP,AMDLC_DATA_VAL,"
                                    "AMDLC_DATA_FAB,AMDLC_DATA_ENT,AMDLC_QTD_FABR,AMDLC_QTD_INSP,AMDLC_QTD_APROV,AMDLC_QTD_REJEI,"
                                    "AMDLC_MATR_CAD,AMDLC_DATA_CAD,AMDLC_MATR_ANA,AMDLC_DATA_ANA,AMDLC_HORA_ANA");
        goptr_ = &grava("CPRAOPTR", "AOPTR_EMPRESA,AOPTR_UNIDADE,AOPTR_NUM_OP,AOPTR_COD_ITEM,AOPTR_DATA,AOPTR_QTD_ESTOQUE");
        gapon_ = &grava("CPRAAPON", "AAPON_NUM_OP,AAPON_NUM_OPERACAO,AAPON_SUBCENTRO,AAPON_MAQUINA,AAPON_ATIVIDADE,AAPON_NUM_TURNO,"
                                    "AAPON_OPERADOR,AAPON_QTD_PROD,AAPON_DATA_INICIO,AAPON_HORA_INICIO,AAPON_DATA_TERMINO,"
                                    "AAPON_HORA_TERMINO,AAPON_DATA_CAD");
        gapod_ = &grava("CPRAAPOD", "AAPOD_MAQUINA,AAPOD_DATA_INICIO,AAPOD_HORA_INICIO,AAPOD_DATA_APON,AAPOD_QTD_HORAS");
        gcalo_ = &grava("CSTACALO", "ACALO_EMPRESA,ACALO_UNIDADE,ACALO_NUM_OP");
        gcard_ = &grava("ADMACARD", "ACARD_EMPRESA,ACARD_UNIDADE,ACARD_CARTAO,ACARD_NUM_OP,ACARD_REV_ITEM");
        gopob_ = &grava("CPRAOPOB", "AOPOB_EMPRESA,AOPOB_UNIDADE,AOPOB_NUM_OP,AOPOB_LINHA,AOPOB_DESCRICAO");
    }

    // One production order with its operations, limits, allocations and quality lot.
    // Returns the order number.
    QString ordem(int item, const QString& aplicacao, double qtd, QDate inicio, QDate necessidade, bool encerrada,
                  const QString& origem, const QString& statusGera, int produto)
    {
        const Item& it = itens_[item];
        const QString op = num(++ultimaOp_, 10);
        if (necessidade < inicio)
            necessidade = inicio;
        QDate emissao = std::min(inicio, hoje_).addDays(-7);
        const bool liberada = encerrada || (redeLiberada_ && inicio <= hoje_.addDays(3));
        // The first closed order was closed without ever being released: no effective date
        // (the plan queries list it under "Encerradas" alone).
        const bool semEfetivacao = encerrada && !encerradaSemEfetivacao_;
        if (semEfetivacao)
            encerradaSemEfetivacao_ = true;
        // One closed order in seven made more than it was to make (its last lot whole).
        const double alem = encerrada && ultimaOp_ % 7 == 3 ? 5.0 * std::ceil(qtd * 0.1 / 5.0) : 0.0;
        const double feito = encerrada ? qtd + alem : (liberada && inicio < hoje_ && s_.chance(50)) ? 5.0 * std::floor(qtd * 0.4 / 5.0) : 0.0;
        const QString lote = QString::number(emissao.year()) + num(emissao.month(), 2) + num(++itens_[item].loteSeq, 5);
        gopsf_->operator()({kEmp, kUni, op, it.codigo, u"01"_s, aplicacao, QString(), lote, u"DEMO"_s,
                            d8(emissao), liberada && !semEfetivacao ? d8(inicio) : kZeroData, d8(inicio), d8(necessidade),
                            encerrada ? d8(necessidade) : kZeroData, encerrada ? d8(necessidade) : kZeroData,
                            liberada ? u"0800000000"_s : kZeroHora, kHoraInicio, u"00"_s, qtd, feito,
                            u"01"_s, u"DEMO"_s, u"DEMO"_s, u"P"_s,
                            liberada || impressa_ ? u"01"_s : u"00"_s});
        QDate diaOp = inicio;
        QString dataAnt, horaAnt;
        bool primeira = true;
        // One open order in twenty had its first operation typed without its lot: it has no
        // hours, and the capacity queries leave it out.
        const bool semLote = !encerrada && ultimaOp_ % 20 == 7;
        const QString horaOp = encerrada ? kHoraInicio : kHorasProgramadas[ultimaOp_ % 3];
        for (const Operacao& o : it.roteiro) {
            if (o.prioridade != QLatin1String("00"))
                continue;
            gopfo_->operator()({kEmp, kUni, op, o.codigo, o.prioridade, subs_[o.subcentro].codigo, o.qualificacao, o.preparacao,
                                o.execucao, primeira && semLote ? 0.0 : o.lote, 1.0, 100.0, d8(diaOp), horaOp,
                                o.operadores});
            ginfo_->operator()({kEmp, kUni, op, o.codigo, o.prioridade, primeira ? kZeroData : dataAnt,
                                primeira ? kZeroHora : horaAnt});
            if (primeira && feito > 0) {
                // A machine starts one report at a moment: the reports of a machine's day start at
                // 06:00 in turn, one ten-thousandth of a second apart (the screens show HH:MM).
                // A large plant gives each its eight hours in CPRAAPOD (the demonstration writes
                // its hours rows by hand, ApontamentosDemo).
                const QString& maquina = subs_[o.subcentro].maquinas.first();
                const int vez = apontamentosDoDia_[maquina + d8(inicio)]++;
                const QString hora = u"060000"_s + num(vez, 4);
                gapon_->operator()({op, o.codigo, subs_[o.subcentro].codigo, maquina, u"PROD"_s, 1,
                                    u"DEMO"_s, feito, d8(inicio), hora, d8(inicio), u"1400000000"_s,
                                    d8(inicio)});
                if (horasApontadas_)
                    gapod_->operator()({maquina, d8(inicio), hora, d8(inicio), 8.0});
            }
            primeira = false;
            dataAnt = d8(diaOp);
            horaAnt = horaOp;
            const QDate proxima = moveProd(diaOp, -1);
            if (proxima <= necessidade)
                diaOp = proxima;
        }
        int linha = 0;
        for (const Componente& c : it.estrutura) {
            const Item& comp = itens_[c.item];
            if (comp.tipo == Tipo::Fantasma)
                continue;
            const double req = arred(c.qtd * qtd, 3);
            const double atendida = encerrada ? req : feito > 0 ? arred(req * 0.5, 3) : 0.0;
            galoc_->operator()({kEmp, kUni, op, comp.procedencia, num(++linha, 3), u"00"_s, comp.codigo,
                                c.revisao, QString(), c.operacao, c.sequencia, u"00"_s, req, atendida,
                                c.qtd, u"00"_s, u"P"_s, c.qtd, 0.0, 0.0});
        }
        ggera_->operator()({kEmp, kUni, itens_[produto].codigo, it.codigo, u"01"_s, origem.isEmpty() ? op : origem, op,
                            statusGera, d8(emissao), u"DEMO"_s});
        glote_->operator()({kEmp, kUni, it.codigo, lote, op, kZeroData, kZeroData, kZeroData, 0.0, 0.0, 0.0, 0.0,
                            u"QOR"_s, d8(emissao), QString(), kZeroData, kZeroHora});
        if (feito > 0)
            goptr_->operator()({kEmp, kUni, op, it.codigo, d8(encerrada ? necessidade : hoje_.addDays(-1)), feito});
        // Costs are allocated to ended orders and to orders in process that received stock.
        if (encerrada || feito > 0)
            gcalo_->operator()({kEmp, kUni, op});
        if (!encerrada && cartoes_ < 8) {
            ++cartoes_;
            gcard_->operator()({kEmp, kUni, u"K"_s + num(cartoes_, 5), op, u"01"_s});
        }
        if (ultimaOp_ % 10 == 3)
            gopob_->operator()({kEmp, kUni, op, u"01"_s, txt("Prioridade do cliente: conferir embalagem especial")});
        return op;
    }

    void ordensDaRede(const Entrega& e, QVector<Evento>& rede)
    {
        if (e.status == QLatin1String("F") || e.prevista < hoje_ || e.prevista > hoje_.addDays(7 * t_.semanasOrdens))
            return;
        QString origem;
        // The planner releases the orders of a delivery together, a few days before they start;
        // some deliveries' orders wait unreleased even so.
        redeLiberada_ = s_.chance(70);
        for (Evento& ev : rede) {
            const Item& it = itens_[ev.item];
            if (it.tipo == Tipo::Produto || it.tipo == Tipo::Submontagem) {
                const QString op = ordem(ev.item, e.aplicacao, ev.bruta, std::max(dataSeq(ev.inicio), proximoProd(hoje_.addDays(-3))),
                                         dataSeq(ev.termino), false, origem, QString::number(ev.nivel), e.produto);
                if (origem.isEmpty())
                    origem = op;
                ev.firme = true;
                gevor_->operator()({kEmp, kUni, num(ev.numero, 10), u"OP"_s, op, u"00"_s});
            } else if (it.tipo == Tipo::Comprado && s_.chance(15)) {
                const QString rc = requisicao(ev.item, dataSeq(ev.inicio), ev.nec > 0 ? ev.nec : ev.bruta);
                ev.firme = true;
                gevor_->operator()({kEmp, kUni, num(ev.numero, 10), u"RC"_s, rc, u"01"_s});
            }
        }
    }

    void ordemEncerrada(const Entrega& e)
    {
        const QDate nec = e.prevista;
        const QDate ini = moveProd(nec, std::max(1, itens_[e.produto].ciclo));
        // Since the first day of last month the orders made for a customer's deliveries carry
        // the customer's contract (as the deliveries, clientes_[product % customers]).
        const bool doContrato = e.aplicacao == QLatin1String("PEDIDO") && nec >= QDate(hoje_.year(), hoje_.month(), 1).addMonths(-1);
        ordem(e.produto, doContrato ? contratos_[e.produto % contratos_.size()] : e.aplicacao, e.encomendada, ini, nec, true,
              QString(), u"0"_s, e.produto);
    }

    // ---- purchasing ------------------------------------------------------------------------

    void preparaRequisicoes()
    {
        grccd_ = &grava("SUPARCCD", "ARCCD_EMPRESA,ARCCD_UNIDADE,ARCCD_RC,ARCCD_REVISAO,ARCCD_COD_ITEM,ARCCD_REV_DESC,"
                                    "ARCCD_CONT_CONTAB,ARCCD_MATR_EMISS,ARCCD_DATA_EMISS,ARCCD_MATR_EFET,ARCCD_DATA_EFET,"
                                    "ARCCD_DATA_IMP,ARCCD_APLICACAO,ARCCD_DESTINO,ARCCD_UM,ARCCD_REQUISITANTE,ARCCD_COMPRADOR,"
                                    "ARCCD_NRO_PARCELAS");
        grcpc_ = &grava("SUPARCPC", "ARCPC_EMPRESA,ARCPC_UNIDADE,ARCPC_RC,ARCPC_PARCELA,ARCPC_DATA_NEC,ARCPC_QNT_REQ,"
                                    "ARCPC_QNT_ATENDIDA,ARCPC_COD_PROJETO");
        gcole_ = &grava("SUPACOLE", "ACOLE_EMPRESA,ACOLE_UNIDADE,ACOLE_RC");
    }

    QString requisicao(int item, const QDate& necessidade, double qtd, double atendida = 0.0)
    {
        const Item& it = itens_[item];
        const QString rc = num(++ultimaRc_, 10);
        grccd_->operator()({kEmp, kUni, rc, u"00"_s, it.codigo, u"01"_s, u"1.1.3.01"_s,
                            u"DEMO"_s, d8(std::min(hoje_, necessidade).addDays(-5)), QString(), kZeroData, kZeroData,
                            u"ESTOQUE"_s, u"IND"_s, it.um, u"PCP"_s, it.comprador,
                            u"01"_s});
        grcpc_->operator()({kEmp, kUni, rc, u"01"_s, d8(necessidade), qtd, atendida, QString()});
        if (ultimaRc_ % 3 == 0)
            gcole_->operator()({kEmp, kUni, rc});
        return rc;
    }

    void compras()
    {
        auto& occd = grava("SUPAOCCD", "AOCCD_EMPRESA,AOCCD_UNIDADE,AOCCD_TIPO_OC,AOCCD_OC,AOCCD_TIPO_FORN,AOCCD_FORN,"
                                       "AOCCD_COMPRADOR,AOCCD_DATA_EMISSAO,AOCCD_DATA_AUTO,AOCCD_DATA_FECHA");
        auto& ocit = grava("SUPAOCIT", "AOCIT_EMPRESA,AOCIT_UNIDADE,AOCIT_TIPO_OC,AOCIT_OC,AOCIT_LINHA_OC,AOCIT_ITEM,"
                                       "AOCIT_APLICACAO,AOCIT_RC,AOCIT_UM,AOCIT_FCNV_CMP_EST");
        auto& ocpc = grava("SUPAOCPC", "AOCPC_EMPRESA,AOCPC_UNIDADE,AOCPC_TIPO_OC,AOCPC_OC,AOCPC_LINHA_OC,AOCPC_PARCELA,"
                                       "AOCPC_PARCELA_RC,AOCPC_DATA_CONT,AOCPC_DATA_PREV,AOCPC_DATA_NEC,AOCPC_DATA_FECH,"
                                       "AOCPC_QNT_ENC,AOCPC_QNT_REC,AOCPC_QNT_ACEITA");
        auto& nrtr = grava("ADMANRTR", "ANRTR_EMPRESA,ANRTR_COD_ITEM,ANRTR_DATA,ANRTR_QTD_ESTOQUE");
        const QString tipo = u"NO"_s;
        int numOc = 0;
        for (int i = primeiroComp_; i < primeiroKit_; ++i) {
            const Item& it = itens_[i];
            const QString forn = fornecedores_[(i - primeiroComp_) % fornecedores_.size()];
            const double lote = 50.0 * s_.entre(1, 8);
            // A purchase order closed last month, with its receipt.
            {
                const QString oc = num(++numOc, 10);
                const QDate prev = hoje_.addDays(-s_.entre(20, 60));
                occd({kEmp, kUni, tipo, oc, u"F"_s, forn, it.comprador, d8(prev.addDays(-30)), d8(prev.addDays(-29)),
                      d8(prev)});
                ocit({kEmp, kUni, tipo, oc, u"001"_s, it.codigo, u"ESTOQUE"_s, QString(), it.um, 1.0});
                ocpc({kEmp, kUni, tipo, oc, u"001"_s, u"01"_s, QString(), d8(prev), d8(prev), d8(prev),
                      d8(prev), lote, lote, lote});
                nrtr({kEmp, it.codigo, d8(prev), lote});
            }
            // An open purchase order for most items: instalments ahead, one sometimes late,
            // one sometimes received and waiting for inspection.
            if (s_.chance(70)) {
                const QString oc = num(++numOc, 10);
                QString rc;
                if (s_.chance(30))
                    rc = requisicao(i, hoje_.addDays(14), lote * 2, lote * 2);
                occd({kEmp, kUni, tipo, oc, u"F"_s, forn, it.comprador, d8(hoje_.addDays(-15)),
                      d8(hoje_.addDays(-14)), kZeroData});
                ocit({kEmp, kUni, tipo, oc, u"001"_s, it.codigo, u"ESTOQUE"_s, rc, it.um, 1.0});
                const int parcelas = s_.entre(1, 3);
                for (int p = 1; p <= parcelas; ++p) {
                    const QDate prev = proximoProd(hoje_.addDays(s_.chance(15) ? -s_.entre(2, 10) : 7 * p + s_.entre(0, 4)));
                    const bool recebida = p == 1 && s_.chance(20);
                    ocpc({kEmp, kUni, tipo, oc, u"001"_s, num(p, 2), rc.isEmpty() ? QString() : u"01"_s,
                          d8(prev), d8(prev), d8(prev), kZeroData, lote, recebida ? lote : 0.0, recebida ? lote / 2 : 0.0});
                }
            }
            // Open requisitions not yet bought.
            if (s_.chance(30))
                requisicao(i, proximoProd(hoje_.addDays(s_.entre(10, 60))), lote);
        }
    }

    // ---- sales orders, invoices, shipping orders -------------------------------------------

    void vendas()
    {
        auto& pecd = grava("VNDAPECD");
        auto& peit = grava("VNDAPEIT");
        auto& pepc = grava("VNDAPEPC");
        auto& oecd = grava("VNDAOECD", "EMPRESA,UNIDADE,NUMERO_OE,DATA_EMISSAO_OE,STATUS_OE");
        auto& oepc = grava("VNDAOEPC", "EMPRESA,UNIDADE,NUMERO_OE,NUMERO_PEDIDO,LINHA_PEDIDO,QUANTIDADE_OE");
        int pedido = 0, oe = 0;
        for (int p = 0; p < t_.produtos; ++p) {
            const Item& prod = itens_[p];
            for (int k = 0; k < 3; ++k) {
                const QString ped = num(++pedido, 10);
                const QString cli = clientes_[(p + k) % clientes_.size()];
                const QDate emissao = hoje_.addDays(-40 + 25 * k);
                pecd({kEmp, kUni, ped, u"C"_s, cli, QString(), d8(emissao.addDays(-2)), d8(std::min(emissao, hoje_)),
                      u"IND"_s, 0.0});
                peit({kEmp, kUni, ped, u"01"_s, prod.codigo, u"01"_s, u"PEDIDO"_s});
                const int parcelas = s_.entre(2, 4);
                for (int n = 1; n <= parcelas; ++n) {
                    const QDate data = proximoProd(emissao.addDays(10 * n));
                    const double qtd = 5.0 * s_.entre(1, 8);
                    QString status;
                    double entregue = 0, reservada = 0;
                    QString libe = kZeroData, cancel = kZeroData;
                    const int r = s_.entre(0, 99);
                    if (r < 6) {
                        status = u"C"_s;
                        cancel = d8(std::min(data, hoje_));
                    } else if (data < hoje_.addDays(-7) && r < 70) {
                        status = u"E"_s;
                        entregue = qtd;
                        libe = d8(data.addDays(-5));
                    } else if (r < 55) {
                        status = u"L"_s;
                        libe = d8(std::min(data, hoje_).addDays(-5));
                        if (s_.chance(30))
                            reservada = 5.0;
                    } else if (r < 70) {
                        status = u"S"_s;
                    } else {
                        status = u" "_s;
                    }
                    pepc({kEmp, kUni, ped, u"01"_s, num(n, 2), d8(data), d8(data), u"5"_s, status, qtd,
                          entregue, reservada, entregue, u"R$"_s, arred(prod.preco, 2), libe, cancel});
                    if (reservada > 0) {
                        const QString nOe = num(++oe, 10);
                        oecd({kEmp, kUni, nOe, d8(std::min(data, hoje_)), u"A"_s});
                        oepc({kEmp, kUni, nOe, ped, u"01"_s, reservada});
                    }
                    if (status == QLatin1String("E") && s_.chance(30)) {
                        const QString nOe = num(++oe, 10);
                        oecd({kEmp, kUni, nOe, d8(data.addDays(-1)), u"F"_s});
                        oepc({kEmp, kUni, nOe, ped, u"01"_s, qtd});
                    }
                }
            }
        }

        // Orders whose MSV generation meets each case: a delivery already on the key (same
        // currency and planned date; another planned date; finalised), and a product whose MSV
        // header belongs to another customer.
        auto pedidoDe = [&](int produto, const QString& cliente, const QDate& contr, const QDate& prev,
                            const QString& prioridade) {
            const QString ped = num(++pedido, 10);
            pecd({kEmp, kUni, ped, u"C"_s, cliente, u"AFM-"_s + ped, d8(hoje_.addDays(-3)),
                  d8(hoje_.addDays(-3)), u"IND"_s, 0.0});
            peit({kEmp, kUni, ped, u"01"_s, itens_[produto].codigo, u"01"_s, u"PEDIDO"_s});
            pepc({kEmp, kUni, ped, u"01"_s, u"01"_s, d8(contr), d8(prev), prioridade,
                  u" "_s, 10.0, 0.0, 0.0, 0.0, u"R$"_s, arred(itens_[produto].preco, 2), kZeroData,
                  kZeroData});
        };
        bool igual = false, outraData = false, finalizada = false;
        for (const Entrega& e : entregas_) {
            if (e.aplicacao != QLatin1String("PEDIDO"))
                continue;
            const QString cliente = clientes_[e.produto % clientes_.size()];
            const bool fechada = e.status == QLatin1String("F") || e.status == QLatin1String("E");
            if (!igual && !fechada && e.contrato >= hoje_) {
                igual = true;
                pedidoDe(e.produto, cliente, e.contrato, e.prevista, e.prioridade);
            } else if (igual && !outraData && !fechada && e.contrato >= hoje_) {
                outraData = true;
                pedidoDe(e.produto, cliente, e.contrato, e.prevista.addDays(1), e.prioridade);
            } else if (!finalizada && fechada) {
                finalizada = true;
                pedidoDe(e.produto, cliente, e.contrato, e.prevista, e.prioridade);
            }
        }
        if (!entregas_.isEmpty()) {
            const int p = entregas_.first().produto;
            pedidoDe(p, clientes_[(p + 1) % clientes_.size()], proximoProd(hoje_.addDays(45)), proximoProd(hoje_.addDays(45)),
                     u"3"_s);
        }

        // Invoices of the shipped MSV deliveries.
        auto& nfcd = grava("VNDANFCD", "ANFCD_EMPRESA,ANFCD_UNIDADE,ANFCD_TIPO_NOTA,ANFCD_NUM_NOTA,ANFCD_DATA_EMISSAO,ANFCD_FLAG_NOTA");
        auto& nfln = grava("VNDANFLN", "ANFLN_EMPRESA,ANFLN_UNIDADE,ANFLN_TIPO_NOTA,ANFLN_NUM_NOTA,ANFLN_LINHA_NOTA,ANFLN_PRODUTO,"
                                       "ANFLN_APLICACAO,ANFLN_COD_FISCAL,ANFLN_QTD_ENTR,ANFLN_TIPO_LINHA,ANFLN_USA_ROMANEI");
        auto& nfrl = grava("VNDANFRL", "ANFRL_EMPRESA,ANFRL_UNIDADE,ANFRL_TIPO_NOTA,ANFRL_NUM_NOTA,ANFRL_LINHA_NOTA,ANFRL_COD_ITEM,"
                                       "ANFRL_QTD_ROMANEIO,ANFRL_USA_ESTOQUE");
        auto& nftr = grava("VNDANFTR", "ANFTR_EMPRESA,ANFTR_UNIDADE,ANFTR_TIPO_NOTA,ANFTR_NUM_NOTA,ANFTR_LINHA_NOTA,ANFTR_COD_ITEM,"
                                       "ANFTR_DATA,ANFTR_QTD_ESTOQUE");
        int nota = 0;
        const QString S = u"S"_s;
        for (const Entrega& e : entregas_) {
            if (e.entregue <= 0)
                continue;
            const QString nf = num(++nota, 10);
            const QString data = d8(std::min(e.prevista, hoje_.addDays(-1)));
            const Item& prod = itens_[e.produto];
            const bool romaneio = nota % 4 == 0;
            nfcd({kEmp, kUni, S, nf, data, nota % 9 == 0 ? u"I"_s : u" "_s});
            nfln({kEmp, kUni, S, nf, u"001"_s, prod.codigo, e.aplicacao,
                  e.aplicacao == QLatin1String("EXPORTACAO") ? u"6101"_s : u"5101"_s, e.entregue,
                  u"P"_s, romaneio ? u"R"_s : u"P"_s});
            if (romaneio)
                nfrl({kEmp, kUni, S, nf, u"001"_s, prod.codigo, e.entregue, S});
            nftr({kEmp, kUni, S, nf, u"001"_s, prod.codigo, data, -e.entregue});
        }
    }

    // ---- what the production-order generation copies and meets ----------------------------
    // The manufactured items' routing revisions (every tenth sub-assembly without one), the
    // products' requirements, the materials, preceding operations, operation texts and material
    // observations of the primary routings; a kit holding a kit, a bought item and a
    // sub-assembly, under two products of its own; two products the generation refuses (a procedence
    // without permission, no cost information); a third planner on half of the sub-assemblies.
    void geracaoOrdens()
    {
        auto& iref = grava("ENGAIREF", "AIREF_COD_ITEM,AIREF_REV_ITEM,AIREF_REV_FO");
        auto& forv = grava("ENGAFORV", "AFORV_PRODUTO,AFORV_RV,AFORV_RV_FO,AFORV_MATR_CAD,AFORV_MATR_EFE");
        auto& itrq = grava("ENGAITRQ", "AITRQ_COD_ITEM,AITRQ_REV_ITEM,AITRQ_REQUISITOS");
        auto& foma = grava("ENGAFOMA", "AFOMA_COD_ITEM,AFOMA_REV_ITEM,AFOMA_REV_FO,AFOMA_OPERACAO,AFOMA_PRIO_SCT,"
                                       "AFOMA_COD_MATERIAL,AFOMA_REV_MATERIAL,AFOMA_UNICO,AFOMA_QTD_USADA,AFOMA_UN_PROJETO,"
                                       "AFOMA_FASE,AFOMA_QTD_CONJUNTO");
        auto& foop = grava("ENGAFOOP", "AFOOP_COD_ITEM,AFOOP_REV_ITEM,AFOOP_REV_FO,AFOOP_OPERACAO,AFOOP_PRIO_SCT,AFOOP_OPER_PRE");
        auto& fodt = grava("ENGAFODT", "AFODT_COD_ITEM,AFODT_REV_ITEM,AFODT_REV_FO,AFODT_OPERACAO,AFODT_PRIO_SCT,AFODT_FASE,"
                                       "AFODT_LINHA,AFODT_DESCRICAO,AFODT_DOCUMENTO");
        auto& maob = grava("ENGAMAOB", "AMAOB_COD_ITEM,AMAOB_REV_ITEM,AMAOB_REV_FO,AMAOB_OPERACAO,AMAOB_PRIORIDADE_S,"
                                       "AMAOB_COD_MATERIAL,AMAOB_REV_MATERIAL,AMAOB_LINHA,AMAOB_DESCRICAO");
        const QString r01 = u"01"_s, p00 = u"00"_s;
        for (int i = 0; i < itens_.size(); ++i) {
            const Item& it = itens_[i];
            if (it.tipo != Tipo::Produto && it.tipo != Tipo::Submontagem)
                continue;
            if (it.tipo == Tipo::Submontagem && (i - primeiroSub_) % 10 == 9)
                continue;
            iref({it.codigo, r01, r01});
            forv({it.codigo, r01, r01, u"DEMO"_s, u"DEMO"_s});
            if (it.tipo == Tipo::Produto) {
                itrq({it.codigo, r01, u"ISO9001"_s});
                if (i % 3 == 0)
                    itrq({it.codigo, r01, u"NR12"_s});
            }
            QStringList primarias;
            for (const Operacao& o : it.roteiro)
                if (o.prioridade == p00)
                    primarias << o.codigo;
            if (primarias.isEmpty())
                continue;
            for (int k = 1; k < primarias.size(); ++k)
                foop({it.codigo, r01, r01, primarias[k], p00, primarias[k - 1]});
            fodt({it.codigo, r01, r01, primarias[0], p00, r01, u"001"_s, txt("Conferir o desenho antes de iniciar."),
                  u"DES-"_s + it.codigo});
            fodt({it.codigo, r01, r01, primarias[0], p00, r01, u"002"_s, txt("Registrar o lote dos materiais."), QString()});
            bool primeiro = true;
            for (const Componente& c : it.estrutura) {
                const Item& m = itens_[c.item];
                if (m.tipo != Tipo::Comprado)
                    continue;
                foma({it.codigo, r01, r01, primarias[0], p00, m.codigo, c.revisao, u"N"_s, c.qtd, m.um, r01, c.qtd});
                if (primeiro)
                    maob({it.codigo, r01, r01, primarias[0], p00, m.codigo, c.revisao, u"001"_s,
                          txt("Separar na véspera; conferir a validade.")});
                primeiro = false;
            }
        }

        // A kit of a kit, a bought item and a sub-assembly, under the first two products.
        auto& itcd = grava("ENGAITCD");
        auto& itdt = grava("ENGAITDT");
        auto& irev = grava("ENGAIREV");
        auto& dcit = grava("CSTADCIT");
        auto& pest = grava("ADMAPEST", "APEST_EMPRESA,APEST_UNIDADE,APEST_COD_ITEM,APEST_PLANEJADOR,APEST_CICLO_FAB,"
                                       "APEST_LT_ECONOMICO,APEST_LOTE_MAXIMO,APEST_PED_MULTIPLO");
        auto& este = grava("ENGAESTE");
        auto& proc = grava("GRLAPROC", "APROC_CODIGO,APROC_DESCRICAO,APROC_TIPO,APROC_GERA_ALO");
        const QString cadastro = d8(inicioCal_.addDays(10));
        auto novo = [&](const QString& codigo, const QString& descricao, const QString& procedencia, bool custo) {
            itcd({codigo, descricao, u"PRODUTO"_s, u"PC"_s, u"AT"_s});
            itdt({kEmp, kUni, codigo, r01, procedencia, u"CARLOS"_s, r01});
            irev({codigo, r01, cadastro, cadastro});
            if (custo)
                dcit({kEmp, kUni, codigo, u"CONS"_s, u"1.1.3.02"_s, u"84137080"_s});
            pest({kEmp, kUni, codigo, u"DEMO"_s, 3.0, 10.0, 100.0, 5.0});
        };
        const QString kit = u"KT-00003"_s;
        novo(kit, txt("Kit de montagem do conjunto"), u"X"_s, true);
        este({kit, r01, itens_[primeiroKit_].codigo, r01, 1.0, u"0010"_s, u"0010"_s});
        este({kit, r01, itens_[primeiroComp_].codigo, r01, 2.0, u"0020"_s, u"0010"_s});
        este({kit, r01, itens_[primeiroSub_].codigo, r01, 1.0, u"0030"_s, u"0010"_s});
        // Its two parents: products of their own (the event network of the plant's products
        // stays as their structures were when it was built).
        for (const char* pai : {"PK-00001", "PK-00002"}) {
            const QString codigo = QString::fromLatin1(pai);
            novo(codigo, txt("Conjunto montado com kit ") + codigo, u"F"_s, true);
            este({codigo, r01, kit, r01, codigo.endsWith(QLatin1Char('1')) ? 1.0 : 2.0, u"0010"_s, u"0010"_s});
            este({codigo, r01, itens_[primeiroSub_ + 1].codigo, r01, 1.0, u"0020"_s, u"0010"_s});
        }
        // Refused by the generation: a procedence not allowed to make orders, no cost information.
        proc({u"B"_s, txt("Beneficiado fora"), u"F"_s, u"S"_s});
        novo(u"RC-00001"_s, txt("Produto beneficiado fora (sem OP)"), u"B"_s, true);
        novo(u"RC-00002"_s, txt("Produto sem custo cadastrado"), u"F"_s, false);
        for (const char* recusado : {"RC-00001", "RC-00002"})
            este({QString::fromLatin1(recusado), r01, itens_[primeiroComp_ + 1].codigo, r01, 2.0, u"0010"_s,
                  u"0010"_s});

        // A third planner (planners are longer than two characters here; VIEWDETMATR reads them
        // from GRLATABS) on the odd sub-assemblies.
        auto& tabs = grava("GRLATABS");
        tabs({u"PLNJ"_s, u"ANA"_s, txt("Ana Souza"), txt("Ana")});
        descarregaTodos();
        bd_.executa(u"UPDATE ADMAPEST SET APEST_PLANEJADOR = 'ANA' WHERE APEST_COD_ITEM LIKE 'SM-%'"
                                   " AND SUBSTR(APEST_COD_ITEM, 8, 1) IN ('1', '3', '5', '7', '9')"_s);
    }

    // ---- saved master-plan version, material requisition notes ----------------------------

    void versaoENotas()
    {
        // The master plan of a few products for the next four weeks, as the planner saved it on
        // the last production day before the reference day (altered deliveries still with the
        // quantity they had then).
        auto& vers = grava("VERSAOPMMPS", "EMPRESA,UNIDADE,APLICACAO,PRODUTO,REV,ENTRE_CONT,PRIORIDADE,QTD_ORIGINAL,QTD_ENC,"
                                          "QTD_ENTREGUE,ENTREG_PREV,CODIGOVERSAO,DATAVERSAO,HORAVERSAO,DATAATUAL,CODIGOMATRICULA");
        const QDate salva = ultimoProd(hoje_.addDays(-1));
        const QString codigo = u"V"_s + d8(salva);
        for (const Entrega& e : entregas_) {
            if (e.produto >= 6 || e.status == QLatin1String("F") || e.status == QLatin1String("E") || e.prevista < salva ||
                e.prevista > salva.addDays(28))
                continue;
            vers({kEmp, kUni, e.aplicacao, itens_[e.produto].codigo, u"01"_s, d8(e.contrato), e.prioridade,
                  e.original, e.status == QLatin1String("A") ? e.original : e.encomendada, e.entregue, d8(e.prevista), codigo,
                  d8(salva), u"1730"_s, kZeroData, u"DEMO"_s});
        }
        // Material requisition notes issued for some bought items and sub-assemblies.
        auto& nrmi = grava("ADMANRMI", "ANRMI_EMPRESA,ANRMI_UNIDADE,ANRMI_COD_ITEM");
        for (int i = primeiroSub_; i < primeiroKit_; ++i)
            if ((i < primeiroComp_ && (i - primeiroSub_) % 10 == 4) || (i >= primeiroComp_ && (i - primeiroComp_) % 9 == 2))
                nrmi({kEmp, kUni, itens_[i].codigo});
    }

    void finaliza()
    {
        // Free kanban cards.
        for (int i = 0; i < 4; ++i)
            gcard_->operator()({kEmp, kUni, u"K"_s + num(90001 + i, 5), kZeroHora, u"01"_s});
        descarregaTodos();
        bd_.executa(u"UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = "_s + QString::number(ultimaOp_) +
                    u" WHERE ASEQS_EMPRESA = '01' AND ASEQS_CODIGO = 'OPS'"_s);
        bd_.executa(u"UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = "_s + QString::number(ultimaRc_) +
                    u" WHERE ASEQS_EMPRESA = '01' AND ASEQS_CODIGO = 'RCS'"_s);
    }

    plat::BancoDados& bd_;
    Tamanho t_;
    QDate hoje_;
    Sorteio s_;
    std::vector<std::unique_ptr<Gravador>> gravadores_;

    QDate inicioCal_, fimCal_;
    QVector<Dia> dias_;
    QVector<Subcentro> subs_;
    QHash<QString, QVector<int>> porTipo_;
    QHash<QString, int> vezDoTipo_;
    QVector<Item> itens_;
    int primeiroSub_ = 0, primeiroComp_ = 0, primeiroKit_ = 0;
    bool impressa_ = false; // the next unreleased order was printed
    int parado_ = -1;       // the lathe cell stopped this month
    QVector<int> noParado_; // the products it may take
    QVector<QString> clientes_, fornecedores_;
    QVector<QString> contratos_; // each customer's contract (application), as clientes_
    QVector<Entrega> entregas_;
    long long ultimoEvento_ = 0;
    bool zeroEncomendado_ = false; // the one delivery of the plant ordered with nothing
    long long ultimaOp_ = 0;
    long long ultimaRc_ = 0;
    int cartoes_ = 0;
    bool encerradaSemEfetivacao_ = false;
    bool redeLiberada_ = true;

    Gravador* gevor_ = nullptr;
    Gravador* gopsf_ = nullptr;
    Gravador* gopfo_ = nullptr;
    Gravador* ginfo_ = nullptr;
    Gravador* galoc_ = nullptr;
    Gravador* ggera_ = nullptr;
    Gravador* glote_ = nullptr;
    Gravador* goptr_ = nullptr;
    Gravador* gapon_ = nullptr;
    Gravador* gapod_ = nullptr;
    // The production reports written so far per machine and start date.
    QHash<QString, int> apontamentosDoDia_;
    bool horasApontadas_ = false;
    Gravador* gcalo_ = nullptr;
    Gravador* gcard_ = nullptr;
    Gravador* gopob_ = nullptr;
    Gravador* grccd_ = nullptr;
    Gravador* grcpc_ = nullptr;
    Gravador* gcole_ = nullptr;
};

} // namespace

ResumoPlanta EscrevePlanta(plat::BancoDados& bd, int escala, const QDate& hoje)
{
    Planta p(bd, escala, hoje);
    return p.escreve();
}

} // namespace qor::gerador
