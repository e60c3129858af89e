// The sales forecast imported from a file.
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/PrevisaoVendas_Interno.h"

#include "common/base/Texto1252.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QRegularExpression>

#include <utility>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::previsao {

QStringList PeriodosImportacao(Contexto& c, const QDate& hoje)
{
    QStringList r;
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    for (int k = 1; k <= kMeses; ++k) {
        const QString dia =
            ModEspMPS::ProximoDiaUtil(c, L("P"), primeiro.addMonths(k).toString(u"yyyyMMdd"_s));
        if (dia == kVerificaCalendario || dia.isEmpty())
            return {};
        r << dia;
    }
    return r;
}

std::optional<double> QuantidadeArquivo(const Contexto& c, const QString& campo)
{
    const QString t = campo.trimmed();
    qsizetype digitos = 0;
    for (const QChar ch : t) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++digitos;
        else if (ch != QLatin1Char('.') && ch != QLatin1Char(','))
            return std::nullopt;
    }
    if (digitos == 0)
        return std::nullopt;
    QString numero;
    const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    if (c.gSepDecimal == QLatin1String(".") && ultimo >= 0 && t.at(ultimo) == QLatin1Char('.')) {
        // The connection's point: one point, no comma.
        if (t.count(QLatin1Char('.')) != 1 || t.contains(QLatin1Char(',')))
            return std::nullopt;
        numero = t;
    } else {
        // The regional form: thousands in groups of three before one decimal comma.
        static const QRegularExpression regional(u"^(\\d+|\\d{1,3}(\\.\\d{3})+)?(,\\d*)?$"_s);
        if (!regional.match(t).hasMatch())
            return std::nullopt;
        numero = t;
        numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (numero.startsWith(QLatin1Char('.')))
        numero.prepend(QLatin1Char('0'));
    bool ok = false;
    const double v = numero.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v > kMaiorQuantidade)
        return std::nullopt;
    return std::round(v * 10000.0) / 10000.0;
}

LinhaArquivo LeLinhaArquivo(const Contexto& c, const QString& linha, const QString& delimitador)
{
    LinhaArquivo r;
    if (linha.size() > kMaxLinhaArquivo) {
        r.tipo = LinhaArquivo::Tipo::Longa;
        return r;
    }
    if (linha.trimmed().isEmpty())
        return r;
    if (delimitador.isEmpty() || !linha.contains(delimitador)) {
        r.tipo = LinhaArquivo::Tipo::SemDelimitador;
        return r;
    }
    r.tipo = LinhaArquivo::Tipo::Produto;
    const QStringList campos = DivideTexto(linha, delimitador);
    r.produto = Pad(campos.value(0), kLargProduto);
    // A short line (or one whose split ended at an empty field): the missing months count 0.
    for (int k = 1; k <= kMeses; ++k) {
        const QString campo = campos.value(k);
        const std::optional<double> q =
            campo.trimmed().isEmpty() ? std::optional<double>(0.0) : QuantidadeArquivo(c, campo);
        r.quantidades << q.value_or(0.0);
        r.ilegiveis << (q ? QString() : campo);
    }
    return r;
}

QStringList LinhasDoArquivo(const QByteArray& conteudo)
{
    QStringList linhas = De1252(conteudo.constData(), conteudo.size()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A last line end does not start another line.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

LeitorLinhas::LeitorLinhas(QIODevice& dispositivo, qsizetype maximo) : leitor_(dispositivo, maximo) {}

bool LeitorLinhas::proxima(LinhaLida& linha)
{
    if (!leitor_.proxima(lida_))
        return false;
    linha.longa = lida_.longa;
    linha.tamanho = lida_.tamanho;
    linha.texto = linha.longa ? QString() : De1252(lida_.bytes.constData(), lida_.bytes.size());
    return true;
}

namespace {

using Diz = std::function<void(const QString&)>;

// A line read, kept until its block is written.
struct LinhaPendente {
    int n = 0;
    LinhaLida lida;
    LinhaArquivo l;
};

// Notes a line that names no product; true for a product line.
bool LinhaDeProduto(const LinhaPendente& p, const QString& caminho, const Diz& diz)
{
    switch (p.l.tipo) {
    case LinhaArquivo::Tipo::Longa:
        diz(L("Tamanho do registro do arquivo inválido, registro não será aceito. Linha ") + QString::number(p.n) +
            L(". Tamanho: ") + QString::number(p.lida.tamanho));
        return false;
    case LinhaArquivo::Tipo::Vazia:
        diz(L("Tamanho do registro do arquivo inválido : ") + QString::number(p.lida.texto.size()));
        return false;
    case LinhaArquivo::Tipo::SemDelimitador:
        diz(L("Verifique o delimitador usado : ") + p.lida.texto);
        return false;
    case LinhaArquivo::Tipo::Produto:
        break;
    }
    diz(L("Processando Arquivo ") + caminho + L(" linha: ") + QString::number(p.n));
    return true;
}

void ProdutoInvalido(const LinhaPendente& p, const Diz& diz)
{
    diz(L("Produto inválido, registro não será aceito. Linha ") + QString::number(p.n) + L(". Valor: ") + p.l.produto);
}

// The months of a product line to write: a month the product has already (`gravados`, period to
// stored forecast) or an unreadable quantity is noted, one below a hundredth (the two-decimal
// column would hold zero) passed over.
QVector<int> MesesAGravar(const LinhaPendente& p, const QStringList& periodos, const QHash<QString, double>& gravados,
                          const Diz& diz)
{
    QVector<int> r;
    for (int k = 0; k < kMeses; ++k) {
        const QString& periodo = periodos.at(k);
        if (const auto g = gravados.constFind(periodo); g != gravados.constEnd()) {
            diz(L("Produto/Período já foi importado: ") + p.l.produto + QLatin1Char(' ') + periodo + QLatin1Char(' ') +
                NumeroSimples(*g, 2));
            continue;
        }
        if (!p.l.ilegiveis.at(k).isEmpty()) {
            diz(L("Quantidade inválida, período não será importado. Linha ") + QString::number(p.n) +
                L(". Período: ") + periodo + L(". Valor: ") + p.l.ilegiveis.at(k));
            continue;
        }
        if (std::round(p.l.quantidades.at(k) * 100.0) <= 0)
            continue;
        r << k;
    }
    return r;
}

// One line on its own: its item checked, its six periods read, its months written in a
// transaction of their own.
void ImportaUmaLinha(Contexto& c, const QString& caminho, const LinhaPendente& p, const QStringList& periodos,
                     const QString& hoje, ResultadoImportacao& r, const Diz& diz)
{
    if (!LinhaDeProduto(p, caminho, diz))
        return;
    const LinhaArquivo& l = p.l;
    bool existe = false;
    try {
        CondicoesSql w;
        w.compara(L("AITCD_COD_ITEM"), L("="), l.produto);
        existe = !c.bd().consulta(L("SELECT AITCD_COD_ITEM FROM ENGAITCD") + w.where()).eof();
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, L("Erro verificando código de item: ") + l.produto);
    }
    if (!existe) {
        ProdutoInvalido(p, diz);
        return;
    }
    try {
        CondicoesSql w;
        w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PRODUTO"), L("="), l.produto).em(L("PERIODO"), periodos);
        QHash<QString, double> gravados;
        for (auto rs = c.bd().consulta(L("SELECT PERIODO, QTDPREVISTA FROM DEMANDAMPS") + w.where()); !rs.eof();
             rs.proximo())
            gravados.insert(rs.texto(L("PERIODO")), ConverteNumero(c, rs.campo(L("QTDPREVISTA"))));
        plat::Transacao t(c.bd());
        int novas = 0;
        for (int k : MesesAGravar(p, periodos, gravados, diz)) {
            c.bd().executa(SqlInserePrevisao(c, l.produto, periodos.at(k), l.quantidades.at(k), hoje));
            ++novas;
        }
        t.confirma();
        r.inseridas += novas;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        if (e.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else
            c.falhas.registraErro(e);
    }
}

// A block of lines at once: the items and the stored months of all its products read once, its
// new months written in one transaction, its notes given once that holds. A
// failed statement (a row another user wrote meanwhile, a lock) leaves nothing of the block and
// its lines go again one by one, with the notes and rows each of them gives alone.
void ImportaBloco(Contexto& c, const QString& caminho, const QVector<LinhaPendente>& bloco,
                  const QStringList& periodos, const QString& hoje, ResultadoImportacao& r, const Diz& diz)
{
    QStringList notas;
    const Diz anota = [&](const QString& t) { notas << t; };
    qsizetype novas = 0;
    try {
        QSet<QString> vistos;
        QStringList produtos;
        for (const LinhaPendente& p : bloco)
            if (p.l.tipo == LinhaArquivo::Tipo::Produto && !vistos.contains(p.l.produto)) {
                vistos.insert(p.l.produto);
                produtos << p.l.produto;
            }
        // The block's products as lists of bound values (on PostgreSQL one list for the whole
        // block: two statements instead of two per couple of hundred products, each costing the
        // server a parse and a plan of its literal list).
        QSet<QString> itens;
        QHash<QString, QHash<QString, double>> gravados;
        const qsizetype porLista = LinhasPorLista(c);
        for (qsizetype i = 0; i < produtos.size(); i += porLista) {
            QList<QStringList> parte;
            for (const QString& produto : produtos.mid(i, porLista))
                parte.append({produto});
            const ListaDeValores lista = SqlListaDeValores(c, parte, {kLargProduto});
            for (auto rs = c.bd().consulta(L("SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE AITCD_COD_ITEM IN (") + lista.sql +
                                               L(")"),
                                           lista.valores);
                 !rs.eof(); rs.proximo())
                itens.insert(Pad(rs.texto(0), kLargProduto));
            CondicoesSql wp;
            wp.compara(L("CODIGOEMP"), L("="), c.gEmpresa).em(L("PERIODO"), periodos);
            for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS") + wp.where() +
                                               L(" AND PRODUTO IN (") + lista.sql + L(")"),
                                           lista.valores);
                 !rs.eof(); rs.proximo())
                gravados[Pad(rs.texto(0), kLargProduto)].insert(rs.texto(1), ConverteNumero(c, rs.campo(2)));
        }
        // Per product of the block, the quantity of each month to write (null: none).
        QHash<QString, QVariantList> meses;
        QStringList ordem;
        for (const LinhaPendente& p : bloco) {
            if (!LinhaDeProduto(p, caminho, anota))
                continue;
            if (!itens.contains(p.l.produto)) {
                ProdutoInvalido(p, anota);
                continue;
            }
            QHash<QString, double>& doProduto = gravados[p.l.produto];
            for (int k : MesesAGravar(p, periodos, doProduto, anota)) {
                const double q = p.l.quantidades.at(k);
                QVariantList& doMes = meses[p.l.produto];
                if (doMes.isEmpty()) {
                    doMes = QVariantList(kMeses + 1);
                    doMes[0] = p.l.produto;
                    ordem << p.l.produto;
                }
                const QString texto = SqlDecimal(q, 2);
                doMes[k + 1] = texto;
                ++novas;
                // A later line of the same product finds the month as stored (the text's rounding).
                doProduto.insert(periodos.at(k), texto.toDouble());
            }
        }
        // The block's products with their months in a work table (one row per product, not per
        // month), then the forecast rows by one statement.
        plat::Transacao t(c.bd());
        if (!ordem.isEmpty()) {
            QString colunas;
            for (int k = 1; k <= kMeses; ++k)
                colunas += u", Q%1 NUMERIC(18,2)"_s.arg(k);
            c.bd().executa(L("CREATE TEMP TABLE QPREV_BLOCO (PRODUTO CHAR(16)") + colunas + L(")"));
            // The quantities go as texts of two decimals, each read back as a number.
            QString numeros;
            for (int k = 1; k <= kMeses; ++k)
                numeros += u", CAST(column%1 AS NUMERIC(18,2))"_s.arg(k + 1);
            for (qsizetype i = 0; i < ordem.size(); i += porLista) {
                QList<QVariantList> linhas;
                for (const QString& produto : ordem.mid(i, porLista))
                    linhas.append(meses.value(produto));
                const ListaDeValores lista = SqlListaComNulos(c, linhas, QList<int>{kLargProduto} + QList<int>(kMeses, 16));
                plat::Comando& cmd = c.bd().comando(L("INSERT INTO QPREV_BLOCO SELECT column1") + numeros + L(" FROM (") +
                                                    lista.sql + L(") L"));
                int n = 0;
                for (const QVariant& v : lista.valores)
                    cmd.liga(n++, v);
                cmd.executa();
            }
            QStringList porMes;
            for (int k = 0; k < kMeses; ++k) {
                const QString q = u"Q%1"_s.arg(k + 1);
                porMes << L("SELECT ") + SqlTexto(c.gEmpresa) + L(", PRODUTO, ") + SqlTexto(periodos.at(k)) + L(", ") +
                              q + L(", ") + q + L(", 0, 0, 0, 0, ") + SqlTexto(hoje) + L(", ") +
                              SqlTexto(c.gMatricula, 15) + L(", 'N' FROM QPREV_BLOCO WHERE ") + q + L(" IS NOT NULL");
            }
            c.bd().executa(ColunasPrevisao() + porMes.join(L(" UNION ALL ")));
            c.bd().executa(L("DROP TABLE QPREV_BLOCO"));
        }
        t.confirma();
    } catch (const plat::Erro&) {
        for (const LinhaPendente& p : bloco)
            ImportaUmaLinha(c, caminho, p, periodos, hoje, r, diz);
        return;
    }
    r.inseridas += int(novas);
    for (const QString& t : notas)
        diz(t);
}

ResultadoImportacao Importa(Contexto& c, const QString& caminho, const std::function<bool(LinhaLida&)>& proxima,
                            const QString& delimitador, const QStringList& periodos,
                            const std::function<void(const QString&)>& ocorrencia, int linhasPorBloco)
{
    ResultadoImportacao r;
    const Diz diz = [&](const QString& t) { ocorrencia(t + QLatin1Char('.')); };
    if (periodos.size() != kMeses) {
        r.erroCalendario = true;
        return r;
    }
    const QString hoje = Hoje(c);
    QVector<LinhaPendente> bloco;
    const auto escreve = [&] {
        const QVector<LinhaPendente> b = std::exchange(bloco, {});
        if (!b.isEmpty())
            ImportaBloco(c, caminho, b, periodos, hoje, r, diz);
    };
    LinhaLida lida;
    try {
        while (proxima(lida)) {
            LinhaPendente p;
            p.n = ++r.linhas;
            p.lida = lida;
            p.l = lida.longa ? LinhaArquivo{LinhaArquivo::Tipo::Longa, {}, {}, {}}
                             : LeLinhaArquivo(c, lida.texto, delimitador);
            bloco.append(std::move(p));
            if (bloco.size() >= std::max(linhasPorBloco, 1))
                escreve();
        }
    } catch (const plat::Erro&) {
        // A read error: the lines read before it are imported, then the error ends the import.
        escreve();
        throw;
    }
    escreve();
    return r;
}

} // namespace

ResultadoImportacao ImportaLinhas(Contexto& c, const QString& caminho, const QStringList& linhas,
                                  const QString& delimitador, const QStringList& periodos,
                                  const std::function<void(const QString&)>& ocorrencia, int linhasPorBloco)
{
    qsizetype i = 0;
    const auto proxima = [&](LinhaLida& l) {
        if (i >= linhas.size())
            return false;
        const QString& texto = linhas.at(i++);
        l.longa = texto.size() > kMaxLinhaArquivo;
        l.tamanho = texto.size();
        l.texto = l.longa ? QString() : texto;
        return true;
    };
    return Importa(c, caminho, proxima, delimitador, periodos, ocorrencia, linhasPorBloco);
}

ResultadoImportacao ImportaArquivo(Contexto& c, const QString& caminho, QIODevice& arquivo,
                                   const QString& delimitador, const QStringList& periodos,
                                   const std::function<void(const QString&)>& ocorrencia)
{
    LeitorLinhas leitor(arquivo);
    return Importa(c, caminho, [&](LinhaLida& l) { return leitor.proxima(l); }, delimitador, periodos, ocorrencia,
                   kLinhasPorBloco);
}

} // namespace qor::previsao
