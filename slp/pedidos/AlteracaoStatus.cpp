#include "slp/pedidos/AlteracaoStatus.h"

#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "slp/pedidos/GeracaoMSV.h"
#include "slp/pedidos/SelecaoParcelas.h"

namespace qor::slp {

namespace {

// Tries of an observation number another user took at the same moment.
constexpr int kTentativasNumero = 5;

bool Finalizada(const QString& status) { return status == QLatin1String("E") || status == QLatin1String("C"); }

// The status read, repeated by the update: 'L' and 'S' as such, any other (blank, null or an
// unknown letter) as open.
QString CondicaoStatusLido(const QString& status)
{
    if (status == QLatin1String("L") || status == QLatin1String("S"))
        return QStringLiteral("APEPC_STATUS = '") + status + QStringLiteral("'");
    return QStringLiteral("(APEPC_STATUS IS NULL OR APEPC_STATUS NOT IN ('L', 'S', 'E', 'C'))");
}

// The assignments of a letter after APEPC_STATUS = ?: the date bound second, when any.
QString DatasDaLetra(QChar letra)
{
    switch (letra.unicode()) {
    case 'L':
        return QStringLiteral(", APEPC_DATA_LIBE = ?");
    case 'S':
        return QStringLiteral(", APEPC_DATA_LIBE = '00000000'");
    case 'C':
        return QStringLiteral(", APEPC_DATA_CANCEL = ?");
    default:
        return {};
    }
}

// Binds the values in order.
int Executa(plat::Comando& cmd, const QVector<QVariant>& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        cmd.liga(i, valores[i]);
    return cmd.executa();
}

bool AtualizaStatus(Contexto& c, const ParcelaStatus& p, QChar letra, const QString& hoje)
{
    const auto par = [&](int largura) { return SqlParametro(c, largura); };
    QString sql = QStringLiteral("UPDATE VNDAPEPC SET APEPC_STATUS = ?") + DatasDaLetra(letra) +
                  QStringLiteral(" WHERE APEPC_EMPRESA = ") + par(2) + QStringLiteral(" AND APEPC_UNIDADE = ") + par(8) +
                  QStringLiteral(" AND APEPC_PEDIDO = ") + par(10) + QStringLiteral(" AND APEPC_LINHA = ") + par(2) +
                  QStringLiteral(" AND APEPC_PARCELA = ") + par(2) + QStringLiteral(" AND ") + CondicaoStatusLido(p.status) +
                  QStringLiteral(" AND (APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) > 0");
    if (letra == QLatin1Char('C'))
        sql += QStringLiteral(" AND APEPC_QTD_ENTREGUE <= 0");
    QVector<QVariant> v{QString(letra)};
    if (letra == QLatin1Char('L') || letra == QLatin1Char('C'))
        v << hoje;
    v << ValorTexto(c.gEmpresa, 2) << ValorTexto(c.gUnidade, 8) << ValorTexto(p.pedido, 10) << ValorTexto(p.linha, 2)
      << ValorTexto(p.parcela, 2);
    return Executa(c.bd().comando(sql), v) > 0;
}

void RemoveDaSelecao(Contexto& c, const ParcelaStatus& p)
{
    const auto par = [&](int largura) { return SqlParametro(c, largura); };
    plat::Comando& cmd = c.bd().comando(
        QStringLiteral("DELETE FROM ") + SelecaoStatus().tabela + QStringLiteral(" WHERE EMPRESA = ") + par(2) +
        QStringLiteral(" AND UNIDADE = ") + par(8) + QStringLiteral(" AND PEDIDO = ") + par(10) + QStringLiteral(" AND LINHA = ") +
        par(2) + QStringLiteral(" AND PARCELA = ") + par(2) + QStringLiteral(" AND MATRMOV = ") + par(15));
    Executa(cmd, {ValorTexto(c.gEmpresa, 2), ValorTexto(c.gUnidade, 8), ValorTexto(p.pedido, 10), ValorTexto(p.linha, 2),
                  ValorTexto(p.parcela, 2), ValorTexto(c.gMatricula, 15)});
}

// The order line's observation: the next number, written unless the numbering stopped. A
// number taken meanwhile by another user inserts nothing (the key's conflict is no error):
// the highest is read again.
void Observa(Contexto& c, const ParcelaStatus& p, QChar letra)
{
    const auto par = [&](int largura) { return SqlParametro(c, largura); };
    const QString chave = QStringLiteral(" WHERE APEOB_EMPRESA = ") + par(2) + QStringLiteral(" AND APEOB_UNIDADE = ") + par(8) +
                          QStringLiteral(" AND APEOB_PEDIDO = ") + par(10) + QStringLiteral(" AND APEOB_LINHA_PED = ") + par(2);
    const QVector<QVariant> valores{ValorTexto(c.gEmpresa, 2), ValorTexto(c.gUnidade, 8), ValorTexto(p.pedido, 10),
                                    ValorTexto(p.linha, 2)};
    const QString texto = TextoObservacao(p.status, letra);
    for (int tentativa = 0; tentativa < kTentativasNumero; ++tentativa) {
        QString maior;
        if (auto rs = c.bd().consulta(QStringLiteral("SELECT MAX(APEOB_LINHA) FROM VNDAPEOB") + chave, valores); !rs.eof())
            maior = rs.texto(0).trimmed();
        const std::optional<QString> numero = ProximaObservacao(maior);
        if (!numero)
            return;
        plat::Comando& insere = c.bd().comando(
            QStringLiteral("INSERT INTO VNDAPEOB (APEOB_EMPRESA, APEOB_UNIDADE, APEOB_PEDIDO, APEOB_LINHA_PED, APEOB_LINHA, "
                           "APEOB_DESCRICAO) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"));
        if (Executa(insere, valores + QVector<QVariant>{*numero, ValorTexto(texto, 55)}) > 0)
            return;
    }
    throw plat::Erro(plat::ErroChaveDuplicada,
                     QStringLiteral("Não foi possível numerar a observação do pedido %1, linha %2.").arg(p.pedido, p.linha));
}

} // namespace

QList<ParcelaStatus> ParcelasParaStatus(Contexto& c)
{
    QList<ParcelaStatus> r;
    const TabelaSelecao s = SelecaoStatus();
    const QString sql = QStringLiteral("SELECT APEPC_PEDIDO AS PEDIDO, APEPC_LINHA AS LINHA, APEPC_PARCELA AS PARCELA, "
                                       "APEPC_STATUS AS STATUS, APEPC_QTD_ENTREGUE AS QTD_ENTREGUE, APEPC_DATA_CONTR, "
                                       "APEPC_PRIORIDADE ") +
                        SqlCorpoLinhaParcela(c, s.excluiSuspensas) + QStringLiteral("  AND") + SqlNaSelecao(c, s) +
                        QStringLiteral(" ORDER BY 1, 2, 6, 7");
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        ParcelaStatus p;
        p.pedido = rs.texto(QStringLiteral("PEDIDO"));
        p.linha = rs.texto(QStringLiteral("LINHA"));
        p.parcela = rs.texto(QStringLiteral("PARCELA"));
        p.status = rs.texto(QStringLiteral("STATUS"));
        // A stored number, never read through the regional settings.
        p.entregue = rs.campo(QStringLiteral("QTD_ENTREGUE")).toDouble();
        r << p;
    }
    return r;
}

QString TextoObservacao(const QString& statusAntes, QChar letra)
{
    const QString antes = statusAntes.isEmpty() ? QStringLiteral(" ") : statusAntes.left(1);
    const QString texto = QStringLiteral("STATUS ALTERADO POR ROTINA DE QORP DE STATUS ") + antes + QStringLiteral(" PARA ") + letra;
    return texto.leftJustified(55, QLatin1Char(' '), true);
}

std::optional<QString> ProximaObservacao(const QString& maior)
{
    const int n = maior.trimmed().toInt();
    if (n >= 99)
        return std::nullopt;
    return QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
}

ResultadoStatus AlteraParcela(Contexto& c, const ParcelaStatus& p, QChar letra, const QString& hoje)
{
    const QString status = p.status.trimmed();
    if (status == QString(letra))
        return ResultadoStatus::Igual;
    if (letra == QLatin1Char('C') && p.entregue > 0)
        return ResultadoStatus::Faturada;
    if (Finalizada(status))
        return ResultadoStatus::Mudou;
    plat::Transacao t(c.bd());
    if (!AtualizaStatus(c, p, letra, hoje))
        return ResultadoStatus::Mudou;
    RemoveDaSelecao(c, p);
    Observa(c, p, letra);
    t.confirma();
    return ResultadoStatus::Alterada;
}

ResultadoAlteracao AlteraStatus(Contexto& c, QChar letra)
{
    ResultadoAlteracao r;
    const QString hoje = DataServidor(c).toString(QStringLiteral("yyyyMMdd"));
    const QList<ParcelaStatus> parcelas = ParcelasParaStatus(c);
    r.selecionadas = int(parcelas.size());
    for (const ParcelaStatus& p : parcelas) {
        const QString chave = p.pedido + QLatin1Char('\\') + p.linha + QLatin1Char('\\') + p.parcela + QStringLiteral("\n\r");
        switch (AlteraParcela(c, p, letra, hoje)) {
        case ResultadoStatus::Alterada:
            ++r.alteradas;
            break;
        case ResultadoStatus::Igual:
            r.mensagens += QStringLiteral("Status da entrega igual a operação selecionada: ") + chave;
            break;
        case ResultadoStatus::Faturada:
            r.mensagens += QStringLiteral("Entrega já faturada, não permite cancelamento: ") + chave;
            break;
        case ResultadoStatus::Mudou:
            break;
        }
    }
    return r;
}

} // namespace qor::slp
