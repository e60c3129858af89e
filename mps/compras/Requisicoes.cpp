#include "mps/compras/Requisicoes.h"

#include "common/base/Datas.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/compras/EstatisticaRC.h"
#include "platform/Db.h"

#include <QDate>

#include <cmath>

namespace qor::ModRequisicao {

namespace {

const QString kZeros = QStringLiteral("00000000");

QString S(const QString& v) { return SqlTexto(v); }

// Requisition free for change: neither a purchase-order line nor a quotation has taken it.
QString Livre(const Contexto& c)
{
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM SUPAOCIT WHERE AOCIT_EMPRESA = ARCCD_EMPRESA"
                          " AND AOCIT_UNIDADE = ARCCD_UNIDADE AND AOCIT_RC = ARCCD_RC)"
                          " AND NOT EXISTS (SELECT 1 FROM SUPACOLE WHERE ACOLE_EMPRESA = ARCCD_EMPRESA"
                          " AND ACOLE_UNIDADE = ARCCD_UNIDADE AND ACOLE_RC = ARCCD_RC)") +
           QStringLiteral(" AND ARCCD_EMPRESA = ") + S(c.gEmpresa) + QStringLiteral(" AND ARCCD_UNIDADE = ") + S(c.gUnidade);
}

// Header and its open instalments of the item.
QString ParcelasDoItem(const QString& item, const Contexto& c)
{
    return QStringLiteral(" FROM SUPARCCD, SUPARCPC WHERE ARCCD_COD_ITEM = ") + SqlTexto(item, 16) +
           QStringLiteral(" AND ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC"
                          " AND ARCPC_QNT_REQ - ARCPC_QNT_ATENDIDA > 0") +
           Livre(c);
}

QString ChaveRC(const Contexto& c, const QString& rc)
{
    return QStringLiteral(" WHERE ARCCD_EMPRESA = ") + S(c.gEmpresa) + QStringLiteral(" AND ARCCD_UNIDADE = ") +
           S(c.gUnidade) + QStringLiteral(" AND ARCCD_RC = ") + S(rc);
}

QString ChaveParcela(const Contexto& c, const QString& rc, const QString& parcela)
{
    return QStringLiteral(" WHERE ARCPC_EMPRESA = ") + S(c.gEmpresa) + QStringLiteral(" AND ARCPC_UNIDADE = ") +
           S(c.gUnidade) + QStringLiteral(" AND ARCPC_RC = ") + S(rc) + QStringLiteral(" AND ARCPC_PARCELA = ") +
           S(parcela);
}

bool Existe(Contexto& c, const QString& sql) { return !c.bd().consulta(sql).eof(); }

QString Hoje(const Contexto& c) { return DataServidor(c).date().toString(QStringLiteral("yyyyMMdd")); }

} // namespace

QString MensagemAplicacaoEncerrada(const QString& encerramento)
{
    return QStringLiteral("Aplicação encerrada para esta data. Data de encerramento: ") +
           QDate::fromString(encerramento, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(". Corrija e tente novamente.");
}

std::optional<ItemRequisicao> LeItem(Contexto& c, const QString& item)
{
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, "
                       "AITCD_UNID_MEDIDA FROM ADMAPEST, ENGAITCD WHERE APEST_COD_ITEM = ") +
        SqlTexto(item, 16) + QStringLiteral(" AND AITCD_COD_ITEM = APEST_COD_ITEM AND APEST_EMPRESA = ") + S(c.gEmpresa) +
        QStringLiteral(" AND APEST_UNIDADE = ") + S(c.gUnidade));
    if (rs.eof())
        return std::nullopt;
    ItemRequisicao r;
    r.loteEconomico = ConverteNumero(c, rs.campo(0));
    r.loteMaximo = ConverteNumero(c, rs.campo(1));
    r.multiplo = ConverteNumero(c, rs.campo(2));
    r.prazo = int(ConverteNumero(c, rs.campo(3)));
    r.um = rs.texto(4).trimmed();
    return r;
}

QString SqlParcelasAbertas(const QString& item, const Contexto& c)
{
    return QStringLiteral("SELECT ARCPC_RC AS RC, ARCPC_PARCELA AS PARCELA, ARCPC_DATA_NEC AS DATA_NEC, "
                          "ARCPC_QNT_REQ AS QNT_REQ, ARCPC_QNT_ATENDIDA AS QNT_ATENDIDA, ARCCD_UM AS UM, "
                          "ARCCD_DATA_EFET AS DATA_EFET, ARCCD_APLICACAO AS APLICACAO") +
           ParcelasDoItem(item, c) + QStringLiteral(" ORDER BY ARCPC_DATA_NEC, ARCPC_RC, ARCPC_PARCELA");
}

QString SqlListaRequisicoes(const QString& item, const Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT ARCCD_RC AS CODIGO, ' ' AS NOME") + ParcelasDoItem(item, c) +
           QStringLiteral(" ORDER BY 1");
}

QString NumeroRC(const QString& digitado)
{
    QString t = digitado;
    return QString(QStringLiteral("0000000000") + TiraApostrofo(t).trimmed()).right(10);
}

QString NumeroParcela(const QString& digitado)
{
    QString t = digitado;
    return QString(QStringLiteral("00") + TiraApostrofo(t).trimmed()).right(2);
}

std::optional<RequisicaoAberta> BuscaRequisicao(Contexto& c, const QString& item, const QString& rc)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT ARCCD_RC, ARCCD_DATA_EFET, ARCCD_APLICACAO FROM SUPARCCD WHERE "
                                             "ARCCD_COD_ITEM = ") +
                              SqlTexto(item, 16) + QStringLiteral(" AND ARCCD_RC = ") + S(rc) + Livre(c));
    if (rs.eof())
        return std::nullopt;
    return RequisicaoAberta{rs.texto(0), rs.texto(1), rs.texto(2)};
}

NovaRequisicao ConfereNovaRequisicao(Contexto& c, const QString& item, const QString& aplicacaoDigitada)
{
    NovaRequisicao n;
    const QString cod = SqlTexto(item, 16);
    {
        auto rs = c.bd().consulta(
            QStringLiteral("SELECT AITDT_REV_DESC, AITCD_STS_DOCUM, AITDT_COMPRADOR, ADCIT_DESTINO, ADCIT_CONTA_REC, "
                           "ADCIT_CLASS_FISCAL, AITCD_UNID_MEDIDA, APLICACAO_ESTQ, REQUISITANTE "
                           "FROM CSTADCIT, GRLAPPLN, ADMAPEST, ENGAITDT, ENGAITCD WHERE ADCIT_COD_ITEM = ") +
            cod + QStringLiteral(" AND ADCIT_EMPRESA = ") + S(c.gEmpresa) + QStringLiteral(" AND ADCIT_UNIDADE = ") +
            S(c.gUnidade) +
            QStringLiteral(" AND EMPRESA = ADCIT_EMPRESA AND UNIDADE = ADCIT_UNIDADE"
                           " AND AITDT_EMPRESA = ADCIT_EMPRESA AND AITDT_UNIDADE = ADCIT_UNIDADE"
                           " AND AITDT_COD_ITEM = ADCIT_COD_ITEM AND APEST_EMPRESA = ADCIT_EMPRESA"
                           " AND APEST_UNIDADE = ADCIT_UNIDADE AND APEST_COD_ITEM = ADCIT_COD_ITEM"
                           " AND AITCD_COD_ITEM = ADCIT_COD_ITEM"));
        if (rs.eof()) {
            n.recusa = kMsgSemInfoFiscal;
            return n;
        }
        n.revDesc = rs.texto(0);
        n.statusDoc = rs.texto(1);
        n.comprador = rs.texto(2);
        n.destino = rs.texto(3);
        n.conta = rs.texto(4);
        n.classFiscal = rs.texto(5);
        n.um = rs.texto(6);
        QString ap = aplicacaoDigitada;
        n.aplicacao = Pad(aplicacaoDigitada.trimmed().isEmpty() ? rs.texto(7) : TiraApostrofo(ap), 15);
        n.requisitante = rs.texto(8);
    }
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT AMATR_ORGAO FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                                  S(c.gMatricula));
        if (!rs.eof())
            n.requisitante = rs.texto(0);
    }
    const struct {
        QString sql;
        const QString& recusa;
    } exigencias[] = {
        {QStringLiteral("SELECT 1 FROM GRLASTDC WHERE ASTDC_INATIVO = 'N' AND ASTDC_CODIGO = ") + S(n.statusDoc),
         kMsgStatusInativo},
        {QStringLiteral("SELECT 1 FROM GRLADEST WHERE ADEST_CODIGO = ") + S(n.destino), kMsgDestinoInvalido},
        {QStringLiteral("SELECT 1 FROM VIEWDETMATR WHERE TIPO = 'CMPR' AND CODIGO = ") + S(n.comprador),
         kMsgCompradorInvalido},
        {QStringLiteral("SELECT 1 FROM GRLAPLCO WHERE APLCO_EMPRESA = ") + S(c.gEmpresa) +
             QStringLiteral(" AND APLCO_CODIGO = ") + S(n.conta),
         kMsgContaInvalida},
        {QStringLiteral("SELECT 1 FROM GRLACLFI WHERE ACLFI_EMPRESA = ") + S(c.gEmpresa) +
             QStringLiteral(" AND ACLFI_UNIDADE = ") + S(c.gUnidade) + QStringLiteral(" AND ACLFI_CLASS_FISCAL = ") +
             S(n.classFiscal),
         kMsgClassFiscalInvalida},
        {QStringLiteral("SELECT 1 FROM GRLAORGS WHERE AORGS_EMPRESA = ") + S(c.gEmpresa) +
             QStringLiteral(" AND AORGS_CODIGO = ") + SqlTexto(n.requisitante, 8),
         kMsgRequisitanteInvalido},
    };
    for (const auto& e : exigencias)
        if (!Existe(c, e.sql)) {
            n.recusa = e.recusa;
            return n;
        }
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT AAPDT_PERMITE_RC, AAPLC_ENCERRADA, AAPLC_DATA_ENC, AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT "
                       "WHERE AAPLC_CODIGO = ") +
        S(n.aplicacao) + QStringLiteral(" AND AAPDT_EMPRESA = ") + S(c.gEmpresa) + QStringLiteral(" AND AAPDT_UNIDADE = ") +
        S(c.gUnidade) + QStringLiteral(" AND AAPDT_APLICACAO = AAPLC_CODIGO"));
    if (rs.eof()) {
        n.recusa = kMsgAplicacaoNaoCadastrada;
        return n;
    }
    n.descricaoAplicacao = rs.texto(3).trimmed();
    if (rs.texto(0).trimmed() == QLatin1String("N")) {
        n.recusa = kMsgAplicacaoSemRC;
        return n;
    }
    if (rs.texto(1).trimmed() == QLatin1String("S")) {
        n.aplicacaoEncerrada = true;
        n.encerramento = rs.texto(2).trimmed();
    }
    return n;
}

std::optional<ParcelaAberta> BuscaParcela(Contexto& c, const QString& item, const QString& rc, const QString& parcela)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT ARCPC_RC, ARCPC_PARCELA, ARCPC_DATA_NEC, ARCPC_QNT_REQ, "
                                             "ARCPC_QNT_ATENDIDA, ARCCD_DATA_EFET") +
                              ParcelasDoItem(item, c) + QStringLiteral(" AND ARCPC_RC = ") + S(rc) +
                              QStringLiteral(" AND ARCPC_PARCELA = ") + S(parcela));
    if (rs.eof())
        return std::nullopt;
    ParcelaAberta p;
    p.rc = rs.texto(0);
    p.parcela = rs.texto(1);
    p.dataNecessidade = rs.texto(2).trimmed();
    p.qtdRequerida = ConverteNumero(c, rs.campo(3));
    p.qtdAtendida = ConverteNumero(c, rs.campo(4));
    p.dataEfetivacao = rs.texto(5).trimmed();
    return p;
}

QString ConfereDataNecessidade(Contexto& c, const QString& digitos, bool aplicacaoEncerrada, const QString& encerramento)
{
    QString d = digitos.trimmed();
    if (d.isEmpty())
        return kMsgDataBranco;
    ExpandeAnoData(d);
    const QDate data = QDate::fromString(d, QStringLiteral("ddMMyyyy"));
    if (d.size() != 8 || !data.isValid())
        return kMsgDataInvalida;
    const QString ymd = data.toString(QStringLiteral("yyyyMMdd"));
    if (ymd <= Hoje(c))
        return kMsgDataForaPeriodo;
    if (ModEspMPS::ProximoDiaUtil(c, QStringLiteral("A"), ymd) != ymd)
        return kMsgDataImprodutiva;
    if (aplicacaoEncerrada) {
        if (!QDate::fromString(encerramento, QStringLiteral("yyyyMMdd")).isValid())
            return kMsgAplicacaoEncerradaSemData;
        if (ymd <= encerramento)
            return MensagemAplicacaoEncerrada(encerramento);
    }
    return QString();
}

QuantidadeConferida ConfereQuantidade(std::optional<double> quantidade, double atendida, const ItemRequisicao& item)
{
    QuantidadeConferida r;
    const double q = quantidade ? std::round(*quantidade * 1000.0) / 1000.0 : 0.0;
    if (!quantidade || q <= 0 || q <= atendida) {
        r.recusa = kMsgQuantidadeInvalida;
        return r;
    }
    if (q < item.loteEconomico)
        r.avisos << kMsgMenorLoteEconomico;
    if (item.multiplo != 0 && RestoDecimal(q, item.multiplo) != 0)
        r.avisos << kMsgNaoMultipla;
    return r;
}

std::optional<QString> DescricaoAplicacaoRC(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT WHERE AAPLC_CODIGO = ") + SqlTexto(aplicacao, 15) +
        QStringLiteral(" AND AAPLC_ENCERRADA = 'N' AND AAPDT_EMPRESA = ") + S(c.gEmpresa) +
        QStringLiteral(" AND AAPDT_UNIDADE = ") + S(c.gUnidade) +
        QStringLiteral(" AND AAPDT_APLICACAO = AAPLC_CODIGO AND AAPDT_PERMITE_RC = 'S'"));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

Gravacao IncluiParcela(Contexto& c, const Parcela& p, const NovaRequisicao& nova)
{
    namespace B = ModBloqueio;
    Gravacao g;
    g.parcela = p.rc.trimmed().isEmpty() ? QStringLiteral("01") : p.parcela;
    const bool nova_ = p.rc.trimmed().isEmpty();
    struct Libera {
        Contexto& c;
        bool ativo;
        ~Libera()
        {
            if (!ativo)
                return;
            try {
                B::LiberaBloqueiosPrograma(c, B::kProgramaRequisicao);
            } catch (const plat::Erro&) {
                // Left for the form's closing and the next start of the program.
            }
        }
    } libera{c, nova_};
    if (nova_ && !B::AguardaBloqueioSequencia(c, B::kSequenciaRC, B::kProgramaRequisicao))
        return g;
    plat::Transacao t(c.bd());
    int anteriores = 0;
    if (nova_) {
        g.rc = B::CalculaProximoNumero(c, B::kSequenciaRC, QStringLiteral("SUPARCCD"), QStringLiteral("ARCCD_RC"));
        const QStringList valores{S(c.gEmpresa),
                                  S(c.gUnidade),
                                  S(g.rc),
                                  S(QStringLiteral("00")),
                                  SqlTexto(p.item, 16),
                                  S(nova.revDesc),
                                  S(nova.conta),
                                  S(c.gMatricula),
                                  S(Hoje(c)),
                                  SqlTexto(QString(), 15),
                                  S(kZeros),
                                  S(kZeros),
                                  SqlTexto(nova.aplicacao, 15),
                                  S(nova.destino),
                                  S(nova.um),
                                  S(nova.requisitante),
                                  S(nova.comprador),
                                  S(QStringLiteral("00"))};
        c.bd().executa(QStringLiteral("INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_REVISAO, "
                                      "ARCCD_COD_ITEM, ARCCD_REV_DESC, ARCCD_CONT_CONTAB, ARCCD_MATR_EMISS, "
                                      "ARCCD_DATA_EMISS, ARCCD_MATR_EFET, ARCCD_DATA_EFET, ARCCD_DATA_IMP, "
                                      "ARCCD_APLICACAO, ARCCD_DESTINO, ARCCD_UM, ARCCD_REQUISITANTE, ARCCD_COMPRADOR, "
                                      "ARCCD_NRO_PARCELAS) VALUES (") +
                       valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
        B::GravaSequencia(c, B::kSequenciaRC, g.rc);
    } else {
        g.rc = p.rc;
        if (!BuscaRequisicao(c, p.item, p.rc)) {
            g.recusa = kMsgRCNaoCadastrada;
            return g;
        }
        // The count and the instalment are read here, inside the writing transaction: another
        // user's instalment added meanwhile counts, and its number is refused.
        auto rs = c.bd().consulta(QStringLiteral("SELECT ARCCD_NRO_PARCELAS FROM SUPARCCD") + ChaveRC(c, p.rc));
        anteriores = rs.eof() ? 0 : rs.texto(0).trimmed().toInt();
        if (Existe(c, QStringLiteral("SELECT 1 FROM SUPARCPC") + ChaveParcela(c, p.rc, p.parcela))) {
            g.recusa = kMsgParcelaInvalida;
            return g;
        }
    }
    c.bd().executa(QStringLiteral("INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA, "
                                  "ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA, ARCPC_COD_PROJETO) VALUES (") +
                   S(c.gEmpresa) + QStringLiteral(", ") + S(c.gUnidade) + QStringLiteral(", ") + S(g.rc) +
                   QStringLiteral(", ") + S(g.parcela) + QStringLiteral(", ") + S(p.dataNecessidade) +
                   QStringLiteral(", ") + SqlDecimal(p.quantidade, 3) + QStringLiteral(", 0, ") + SqlTexto(QString(), 50) +
                   QStringLiteral(")"));
    c.bd().executa(QStringLiteral("UPDATE SUPARCCD SET ARCCD_NRO_PARCELAS = ") +
                   S(QString::number(anteriores + 1).rightJustified(2, QLatin1Char('0')).right(2)) + ChaveRC(c, g.rc));
    ModEstatisticaRC::AtualizaEstatisticaRC(c, g.rc, p.dataNecessidade, QString(), true, false);
    t.confirma();
    g.gravada = true;
    return g;
}

Gravacao AlteraParcela(Contexto& c, const Parcela& p, bool comAplicacao)
{
    Gravacao g;
    g.rc = p.rc;
    g.parcela = p.parcela;
    plat::Transacao t(c.bd());
    const auto atual = BuscaParcela(c, p.item, p.rc, p.parcela);
    if (!atual) {
        g.recusa = kMsgParcelaInvalida;
        return g;
    }
    const QString anterior = atual->dataNecessidade;
    c.bd().executa(QStringLiteral("UPDATE SUPARCPC SET ARCPC_DATA_NEC = ") + S(p.dataNecessidade) +
                   QStringLiteral(", ARCPC_QNT_REQ = ") + SqlDecimal(p.quantidade, 3) +
                   ChaveParcela(c, p.rc, p.parcela));
    const QString aplicacao = comAplicacao ? QStringLiteral(", ARCCD_APLICACAO = ") + SqlTexto(p.aplicacao, 15) : QString();
    if (atual->efetivada()) {
        // The statistics and the totals read the requisition as approved, before its withdrawal.
        ModEstatisticaRC::AtualizaEstatisticaRC(c, p.rc, p.dataNecessidade, anterior, false, true);
        ModEstatisticaRC::EstornaAprovacaoRC(c, p.rc, p.item, anterior);
        c.bd().executa(QStringLiteral("UPDATE SUPARCCD SET ARCCD_MATR_EFET = ") + SqlTexto(QString(), 15) +
                       QStringLiteral(", ARCCD_DATA_EFET = '00000000'") + aplicacao + ChaveRC(c, p.rc));
    } else {
        if (comAplicacao)
            c.bd().executa(QStringLiteral("UPDATE SUPARCCD SET") + aplicacao.mid(1) + ChaveRC(c, p.rc));
        if (p.dataNecessidade.left(6) != anterior.left(6))
            ModEstatisticaRC::AtualizaEstatisticaRC(c, p.rc, p.dataNecessidade, anterior, false, false);
    }
    t.confirma();
    g.gravada = true;
    return g;
}

} // namespace qor::ModRequisicao
