#include "sfc/tabelas/TemposPreparo.h"

#include "common/base/Falha.h"
#include "common/base/Numeros.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/capacidade/SubcentrosComRoteiro.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"
#include "platform/Erro.h"

#include <QBuffer>
#include <QHash>
#include <QSet>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

QString Empresa(const Contexto& c) { return SqlTexto(c.gEmpresa, 2); }
QString Sub(const QString& s) { return SqlTexto(s, kLargSubcentroPreparo); }
QString Prod(const QString& p) { return SqlTexto(p, kLargProdutoPreparo); }

// An ENGAFOSC row of the item on the subcentre (both as SQL: a column or a literal).
QString RoteiroNoSubcentro(const QString& item, const QString& subcentro)
{
    return L(" EXISTS (SELECT AFOSC_COD_ITEM FROM ENGAFOSC WHERE AFOSC_COD_ITEM = ") + item + L(" AND AFOSC_SUBCENTRO = ") +
           subcentro + L(")");
}

QString ChaveTempo(const Contexto& c, const QString& subcentro, const QString& produto, const QString& produtoAnt)
{
    return L(" WHERE CodigoEmp = ") + Empresa(c) + L(" AND Subcentro = ") + Sub(subcentro) + L(" AND Produto = ") +
           Prod(produto) + L(" AND ProdutoAnt = ") + Prod(produtoAnt);
}

const char* const kColunas = "SELECT Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao FROM SeqEntreProduto";

TempoPreparo TempoDe(const Contexto& c, const plat::Registros& rs)
{
    return {rs.texto(0), rs.texto(1), rs.texto(2), ConverteNumero(c, rs.campo(3)), rs.texto(4)};
}

std::optional<QString> Primeiro(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

QString Insercao(const Contexto& c, const TempoPreparo& t)
{
    return L("INSERT INTO SeqEntreProduto (CodigoEmp, Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao) VALUES (") +
           Empresa(c) + L(", ") + Sub(t.subcentro) + L(", ") + Prod(t.produto) + L(", ") + Prod(t.produtoAnt) + L(", ") +
           SqlDecimal(t.preparacao, 2) + L(", ") + SqlTexto(t.qualificacao, kLargQualificacao) + L(")");
}

} // namespace

std::optional<QString> SubcentroComFO(Contexto& c, const QString& subcentro)
{
    return sequencia::DescricaoSubcentro(c, subcentro);
}

std::optional<QString> ProdutoComFO(Contexto& c, const QString& subcentro, const QString& produto)
{
    return Primeiro(c, L("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = ") + Prod(produto) + L(" AND") +
                           RoteiroNoSubcentro(L("AITCD_COD_ITEM"), Sub(subcentro)));
}

std::optional<QString> DescricaoQualificacao(Contexto& c, const QString& qualificacao)
{
    return Primeiro(c, L("SELECT DESCQUAL FROM VIEWQUAL WHERE EMPRESA = ") + Empresa(c) + L(" AND QUAL = ") +
                           SqlTexto(qualificacao, kLargQualificacao));
}

bool PreparoValido(double preparacao) { return preparacao > 0 && preparacao < kMaiorPreparo; }

std::optional<TempoPreparo> LeTempoPreparo(Contexto& c, const QString& subcentro, const QString& produto,
                                          const QString& produtoAnt)
{
    auto rs = c.bd().consulta(L(kColunas) + ChaveTempo(c, subcentro, produto, produtoAnt));
    if (rs.eof())
        return std::nullopt;
    return TempoDe(c, rs);
}

Escrita IncluiTempoPreparo(Contexto& c, const TempoPreparo& t)
{
    plat::Transacao tr(c.bd());
    if (LeTempoPreparo(c, t.subcentro, t.produto, t.produtoAnt))
        return Escrita::Existente;
    try {
        c.bd().executa(Insercao(c, t));
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada)
            return Escrita::Existente;
        throw;
    }
    tr.confirma();
    return Escrita::Gravada;
}

void AlteraTempoPreparo(Contexto& c, const TempoPreparo& t)
{
    plat::Transacao tr(c.bd());
    c.bd().executa(L("UPDATE SeqEntreProduto SET Preparacao = ") + SqlDecimal(t.preparacao, 2) + L(", Qualificacao = ") +
                   SqlTexto(t.qualificacao, kLargQualificacao) + ChaveTempo(c, t.subcentro, t.produto, t.produtoAnt));
    tr.confirma();
}

void ExcluiTempoPreparo(Contexto& c, const QString& subcentro, const QString& produto, const QString& produtoAnt)
{
    plat::Transacao tr(c.bd());
    c.bd().executa(L("DELETE FROM SeqEntreProduto") + ChaveTempo(c, subcentro, produto, produtoAnt));
    tr.confirma();
}

QList<LinhaGradePreparo> TemposDoSubcentro(Contexto& c, const QString& subcentro)
{
    // The products' descriptions come with the rows.
    return plat::ComContexto(L("Erro obtendo código de item: "), [&] {
        auto rs = c.bd().consulta(
            L("SELECT S.Subcentro, S.Produto, S.ProdutoAnt, S.Preparacao, S.Qualificacao, Q.DESCQUAL, "
              "(SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = S.ProdutoAnt), "
              "(SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = S.Produto) "
              "FROM SeqEntreProduto S, VIEWQUAL Q WHERE S.CodigoEmp = ") +
            Empresa(c) + L(" AND S.Subcentro = ") + Sub(subcentro) +
            L(" AND Q.EMPRESA = S.CodigoEmp AND Q.QUAL = S.Qualificacao ORDER BY S.Subcentro, S.Produto, S.ProdutoAnt"));
        QList<LinhaGradePreparo> r;
        for (; !rs.eof(); rs.proximo())
            r.append({TempoDe(c, rs), rs.texto(6), rs.texto(7), rs.texto(5)});
        return r;
    });
}

std::optional<TempoPreparo> TempoVizinho(Contexto& c, const TempoPreparo& k, bool proximo)
{
    // Column by column, so the padding of CHAR keys plays no part on any engine.
    const QString op = proximo ? L(" > ") : L(" < ");
    const QString s = Sub(k.subcentro), a = Prod(k.produtoAnt), p = Prod(k.produto);
    const QString dir = proximo ? QString() : L(" DESC");
    auto rs = c.bd().consulta(L(kColunas) + L(" WHERE CodigoEmp = ") + Empresa(c) + L(" AND (Subcentro") + op + s +
                              L(" OR (Subcentro = ") + s + L(" AND (ProdutoAnt") + op + a + L(" OR (ProdutoAnt = ") + a +
                              L(" AND Produto") + op + p + L(")))) ORDER BY Subcentro") + dir + L(", ProdutoAnt") + dir +
                              L(", Produto") + dir);
    if (rs.eof())
        return std::nullopt;
    return TempoDe(c, rs);
}

QList<TempoPreparo> TemposDaEmpresa(Contexto& c)
{
    auto rs = c.bd().consulta(L(kColunas) + L(" WHERE CodigoEmp = ") + Empresa(c) + L(" ORDER BY 1, 2, 3"));
    QList<TempoPreparo> r;
    for (; !rs.eof(); rs.proximo())
        r.append(TempoDe(c, rs));
    return r;
}

int ExportaTemposPreparo(Contexto& c, const QString& arquivo)
{
    const QList<TempoPreparo> tempos = TemposDaEmpresa(c);
    if (tempos.isEmpty())
        return 0;
    QByteArray conteudo;
    conteudo.reserve(tempos.size() * (kTamanhoLinhaPreparo + 2));
    for (const TempoPreparo& t : tempos)
        conteudo += LinhaArquivoPreparo(t);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size() || !f.flush())
        throw plat::Erro(plat::ErroArquivo, f.errorString(), arquivo);
    return int(tempos.size());
}

namespace {

// A look-up of the row of `tabela` that `condicao` names (on the list's row L): ended at its
// first row and kept a look-up of its own on each row of the list. PostgreSQL would otherwise
// join the list to the whole table (the items: a read and a hash of every item for a file's
// two hundred pairs); SQLite runs it so anyway.
QString Procura(const QString& tabela, const QString& condicao)
{
    return L(" EXISTS (SELECT 1 FROM ") + tabela + L(" WHERE ") + condicao + L(" LIMIT 1 OFFSET 0)");
}

// The rows of `linhas` (CHAR columns of those widths) that a condition on the list's row L keeps,
// LinhasPorLista rows a statement: each kept row's values without their trailing blanks, joined
// by '|'.
QSet<QString> Existentes(Contexto& c, const QList<QStringList>& linhas, const QList<int>& larguras,
                         const QString& condicao)
{
    QSet<QString> r;
    const qsizetype passo = LinhasPorLista(c);
    for (qsizetype ini = 0; ini < linhas.size(); ini += passo) {
        const ListaDeValores lista = SqlListaDeValores(c, linhas.mid(ini, passo), larguras);
        QString colunas;
        for (qsizetype i = 0; i < larguras.size(); ++i)
            colunas += (i ? L(", ") : QString()) + u"L.column%1"_s.arg(i + 1);
        for (auto rs = c.bd().consulta(L("SELECT ") + colunas + L(" FROM (") + lista.sql + L(") L WHERE ") + condicao,
                                       lista.valores);
             !rs.eof(); rs.proximo()) {
            QStringList chave;
            for (qsizetype i = 0; i < larguras.size(); ++i)
                chave << SemBrancosFim(rs.texto(int(i)));
            r.insert(chave.join(QLatin1Char('|')));
        }
    }
    return r;
}

// The rows of accepted lines written together: the last line of a key wins, as when each
// replaced the row before it. One INSERT ... ON CONFLICT over the rows as a list (on PostgreSQL
// one array a column).
void GravaTempos(Contexto& c, const QList<TempoPreparo>& tempos)
{
    QHash<QString, qsizetype> ultima;
    for (qsizetype i = 0; i < tempos.size(); ++i)
        ultima.insert(tempos.at(i).subcentro + tempos.at(i).produto + tempos.at(i).produtoAnt, i);
    QList<QStringList> colunas(5);
    for (qsizetype i = 0; i < tempos.size(); ++i) {
        const TempoPreparo& t = tempos.at(i);
        if (ultima.value(t.subcentro + t.produto + t.produtoAnt) != i)
            continue;
        colunas[0] << t.subcentro;
        colunas[1] << t.produto;
        colunas[2] << t.produtoAnt;
        colunas[3] << SqlDecimal(t.preparacao, 2);
        colunas[4] << t.qualificacao;
    }
    const ListaDeValores lista = SqlListaDeColunas(
        c, colunas, {kLargSubcentroPreparo, kLargProdutoPreparo, kLargProdutoPreparo, 12, kLargQualificacao});
    plat::Transacao tr(c.bd());
    c.bd()
        .comando(L("INSERT INTO SeqEntreProduto (CodigoEmp, Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao) "
                   "SELECT ") +
                 Empresa(c) + L(", L.column1, L.column2, L.column3, CAST(L.column4 AS NUMERIC(18,2)), L.column5 FROM (") +
                 lista.sql +
                 L(") L WHERE 1 = 1 ON CONFLICT (CodigoEmp, Subcentro, Produto, ProdutoAnt) DO UPDATE SET Preparacao = "
                   "excluded.Preparacao, Qualificacao = excluded.Qualificacao"))
        .executa(lista.valores);
    tr.confirma();
}

// A code its SQL text would change (an apostrophe, a control character) is not the file's code.
bool Intacto(const QString& codigo, int largura) { return ValorTexto(codigo, largura) == codigo; }

// The codes of a lot of lines that the database knows: the subcentres with routings and the
// (subcentre, item) pairs whose item is routed through the subcentre, as Existentes keeps them.
struct CodigosDoLote {
    QSet<QString> comFO, roteados;
};

// An import of a setup-time file, with the lines accepted and the occurrences not yet given.
class ImportacaoPreparo {
public:
    ImportacaoPreparo(Contexto& c, const QString& caminho, const std::function<void(const QString&)>& ocorrencia)
        : c_(c), caminho_(caminho), ocorrencia_(ocorrencia), porTransacao_(std::min<qsizetype>(LinhasPorLista(c), 500))
    {
    }

    // The file is read a lot of lines at a time through the bounded reader (a line longer than
    // the record only counted); the subcentres and the (subcentre, item) pairs of a lot are looked
    // up once, all of them in a few statements. A read error ends the import after the lines read
    // before it.
    void importa(QIODevice& arquivo)
    {
        avisa(L("Processando Arquivo ") + caminho_);
        LeitorLinhasArquivo leitor(arquivo, kTamanhoLinhaPreparo, FimDeLinha::CR);
        std::optional<plat::Erro> erroLeitura;
        QList<LinhaBytes> lote;
        for (bool fim = false; !fim && !erroLeitura;) {
            fim = leLote(leitor, lote, erroLeitura);
            const CodigosDoLote codigos = procuraCodigos(lote);
            for (const LinhaBytes& linha : std::as_const(lote))
                confere(linha, codigos);
        }
        grava();
        if (erroLeitura)
            throw *erroLeitura;
        avisa(L("Arquivo ") + caminho_ + L("Processado "));
    }

private:
    void avisa(const QString& texto) { ocorrencia_(texto + QLatin1Char('.')); }

    // The next lot of lines into `lote`; true at the end of the file. A read error is kept in
    // `erro`, the lines read before it in the lot.
    static bool leLote(LeitorLinhasArquivo& leitor, QList<LinhaBytes>& lote, std::optional<plat::Erro>& erro)
    {
        lote.clear();
        try {
            for (LinhaBytes l; lote.size() < kLinhasPorLeitura;) {
                if (!leitor.proxima(l))
                    return true;
                lote.append(l);
            }
        } catch (const plat::Erro& e) {
            erro = e;
        }
        return false;
    }

    CodigosDoLote procuraCodigos(const QList<LinhaBytes>& lote)
    {
        QSet<QString> vistos;
        QList<QStringList> subcentros, pares;
        for (const LinhaBytes& linha : lote) {
            if (linha.tamanho != kTamanhoLinhaPreparo)
                continue;
            const CamposPreparo f = CamposDaLinha(linha.bytes);
            if (!Intacto(f.subcentro, kLargSubcentroPreparo))
                continue;
            if (!vistos.contains(f.subcentro)) {
                vistos.insert(f.subcentro);
                subcentros << QStringList{f.subcentro};
            }
            for (const QString& item : {f.produto, f.produtoAnt})
                if (Intacto(item, kLargProdutoPreparo) && !vistos.contains(f.subcentro + item)) {
                    vistos.insert(f.subcentro + item);
                    pares << QStringList{f.subcentro, item};
                }
        }
        // A failed look-up names the first code it was asked about.
        CodigosDoLote r;
        r.comFO = plat::ComContexto(
            L("Erro obtendo o subcentro: ") + (subcentros.isEmpty() ? QString() : subcentros.first().first()), [&] {
                return Existentes(c_, subcentros, {kLargSubcentroPreparo},
                                  Procura(L("GRLASBCT"), L("EMPRESA = ") + Empresa(c_) + L(" AND SUBCENTRO = L.column1")) +
                                      L(" AND") + Procura(L("ENGAFOSC"), L("AFOSC_SUBCENTRO = L.column1")));
            });
        r.roteados = plat::ComContexto(
            L("Erro verificando o Subcentro/Código de item: ") +
                (pares.isEmpty() ? QString() : pares.first().first() + QLatin1Char('/') + pares.first().last()),
            [&] {
                return Existentes(c_, pares, {kLargSubcentroPreparo, kLargProdutoPreparo},
                                  Procura(L("ENGAFOSC"), L("AFOSC_COD_ITEM = L.column2 AND AFOSC_SUBCENTRO = L.column1")) +
                                      L(" AND") + Procura(L("ENGAITCD"), L("AITCD_COD_ITEM = L.column2")));
            });
        return r;
    }

    // A line checked: its occurrence, and the line accepted or the reason it is not; a chunk of
    // accepted lines written once full.
    void confere(const LinhaBytes& linha, const CodigosDoLote& codigos)
    {
        ++numero_;
        if (linha.tamanho != kTamanhoLinhaPreparo) {
            pendentes_.append({L("Tamanho do registro do arquivo inválido : ") + QString::number(linha.tamanho)});
            return;
        }
        pendentes_.append({L("Processando Arquivo ") + caminho_ + L(" linha: ") + QString::number(numero_)});
        const CamposPreparo f = CamposDaLinha(linha.bytes);
        const auto recusa = [&](const char* mensagem, const QString& valor) {
            pendentes_.append({L(mensagem) + QString::number(numero_) + L(". Valor: ") + valor});
        };
        if (!Intacto(f.subcentro, kLargSubcentroPreparo) || !codigos.comFO.contains(SemBrancosFim(f.subcentro))) {
            recusa("Subcentro inválido, registro não será aceito. Linha ", f.subcentro);
            return;
        }
        const auto roteado = [&](const QString& item) {
            return Intacto(item, kLargProdutoPreparo) &&
                   codigos.roteados.contains(SemBrancosFim(f.subcentro) + QLatin1Char('|') + SemBrancosFim(item));
        };
        if (!roteado(f.produto)) {
            recusa("Código do Produto/FO inválido, registro não será aceito. Linha ", f.produto);
            return;
        }
        if (!roteado(f.produtoAnt)) {
            recusa("Código do Produto Anterior/FO inválido, registro não será aceito. Linha ", f.produtoAnt);
            return;
        }
        const std::optional<double> preparo = PreparoDoCampo(f.preparacao);
        if (!preparo) {
            recusa("Tempo de preparo inválido, registro não será aceito. Linha ", f.preparacao);
            return;
        }
        if (!Intacto(f.qualificacao, kLargQualificacao) || !qualificacoes(f.qualificacao).contains(f.qualificacao)) {
            recusa("Código de Qualificação inválido, registro não será aceito. Linha ", f.qualificacao);
            return;
        }
        pendentes_.last().aceita = aceitas_.size();
        aceitas_.append({f.subcentro, f.produto, f.produtoAnt, *preparo, f.qualificacao});
        if (aceitas_.size() == porTransacao_)
            grava();
    }

    // The company's qualifications, read once when a line first gets to its qualification
    // (`qual`, named if the read fails): a code of the file is one of them as the look-up of one
    // code compares it, exactly.
    const QSet<QString>& qualificacoes(const QString& qual)
    {
        if (!qualificacoes_)
            qualificacoes_ = plat::ComContexto(L("Erro verificando o código de qualificação: ") + qual, [&] {
                QSet<QString> q;
                for (auto rs = c_.bd().consulta(L("SELECT QUAL FROM VIEWQUAL WHERE EMPRESA = ") + Empresa(c_)); !rs.eof();
                     rs.proximo())
                    q.insert(rs.texto(0));
                return q;
            });
        return *qualificacoes_;
    }

    // The accepted lines are written a chunk at a time, each chunk in one transaction, and the
    // occurrences of its lines given once it is written. A chunk that fails (a row locked by
    // another user, any other error) is rolled back and done again line by line, each line
    // replacing the row of its key in a transaction of its own: a locked row keeps its old row
    // and the import goes on, another failure stops it at its line, the lines before it written.
    void grava()
    {
        bool gravadas = aceitas_.isEmpty();
        if (!gravadas) {
            try {
                GravaTempos(c_, aceitas_);
                gravadas = true;
            } catch (const plat::Erro&) {
            }
        }
        if (gravadas)
            for (const Ocorrencia& o : std::as_const(pendentes_))
                avisa(o.texto);
        else
            gravaUmaAUma();
        pendentes_.clear();
        aceitas_.clear();
    }

    void gravaUmaAUma()
    {
        for (const Ocorrencia& o : std::as_const(pendentes_)) {
            avisa(o.texto);
            if (o.aceita < 0)
                continue;
            const TempoPreparo& t = aceitas_.at(o.aceita);
            try {
                plat::Transacao tr(c_.bd());
                c_.bd().executa(L("DELETE FROM SeqEntreProduto") + ChaveTempo(c_, t.subcentro, t.produto, t.produtoAnt));
                c_.bd().executa(Insercao(c_, t));
                tr.confirma();
            } catch (const plat::Erro& e) {
                if (e.numero() != plat::ErroRegistroBloqueado)
                    throw;
                avisa(kMsgRegistroBloqueado);
            }
        }
    }

    struct Ocorrencia {
        QString texto;
        qsizetype aceita = -1; // the accepted line it announces
    };

    Contexto& c_;
    const QString caminho_;
    const std::function<void(const QString&)>& ocorrencia_;
    const qsizetype porTransacao_;
    std::optional<QSet<QString>> qualificacoes_;
    QList<Ocorrencia> pendentes_;
    QList<TempoPreparo> aceitas_;
    qint64 numero_ = 0;
};

} // namespace

void ImportaTemposPreparo(Contexto& c, QIODevice& arquivo, const QString& caminho,
                          const std::function<void(const QString&)>& ocorrencia)
{
    // The file refused unless it is a regular file within the bound; then its lines read a lot at
    // a time, their codes looked up, each line checked, and the accepted ones written a chunk at a
    // time.
    // A FIFO or a device may never end and a file past the bound is no setup-time file: refused
    // before a line is read, so nothing is written.
    if (arquivo.isSequential())
        throw plat::Erro(kErroLeituraArquivo,
                         L("O caminho não é de um arquivo comum (é uma pasta, um dispositivo ou uma fila)"));
    if (arquivo.size() > kMaiorArquivoTexto)
        throw plat::Erro(kErroLeituraArquivo, MsgArquivoGrande(kMaiorArquivoTexto));
    ImportacaoPreparo(c, caminho, ocorrencia).importa(arquivo);
}

void ImportaTemposPreparo(Contexto& c, const QByteArray& conteudo, const QString& caminho,
                          const std::function<void(const QString&)>& ocorrencia)
{
    QBuffer arquivo;
    arquivo.setData(conteudo);
    arquivo.open(QIODevice::ReadOnly);
    ImportaTemposPreparo(c, arquivo, caminho, ocorrencia);
}

QString SqlSubcentrosComPreparo(const Contexto& c)
{
    return L("SELECT SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE EMPRESA = ") + Empresa(c) +
           L(" AND EXISTS (SELECT AFOSC_SUBCENTRO FROM ENGAFOSC WHERE AFOSC_SUBCENTRO = GRLASBCT.SUBCENTRO)"
             " AND EXISTS (SELECT Subcentro FROM SeqEntreProduto WHERE CodigoEmp = ") +
           Empresa(c) + L(" AND Subcentro = GRLASBCT.SUBCENTRO) ORDER BY 1");
}

QString SqlProdutosComFO(const Contexto& c, const QString& subcentro)
{
    Q_UNUSED(c)
    return L("SELECT AITCD_COD_ITEM AS CODIGO, AITCD_DESCRICAO AS NOME FROM ENGAITCD WHERE") +
           RoteiroNoSubcentro(L("AITCD_COD_ITEM"), Sub(subcentro)) + L(" ORDER BY 1");
}

QString SqlProdutosComPreparo(const Contexto& c, const QString& subcentro)
{
    const QString de = L(" FROM SeqEntreProduto WHERE CodigoEmp = ") + Empresa(c) + L(" AND Subcentro = ") + Sub(subcentro);
    return L("SELECT AITCD_COD_ITEM AS CODIGO, AITCD_DESCRICAO AS NOME FROM ENGAITCD WHERE AITCD_COD_ITEM IN (SELECT ProdutoAnt") +
           de + L(") OR AITCD_COD_ITEM IN (SELECT Produto") + de + L(") ORDER BY 1");
}

QString SqlQualificacoes(const Contexto& c)
{
    return L("SELECT QUAL AS CODIGO, DESCQUAL AS NOME FROM VIEWQUAL WHERE EMPRESA = ") + Empresa(c) + L(" ORDER BY 1");
}

QString SqlQualificacoesComPreparo(const Contexto& c)
{
    return L("SELECT QUAL AS CODIGO, DESCQUAL AS NOME FROM VIEWQUAL WHERE EMPRESA = ") + Empresa(c) +
           L(" AND QUAL IN (SELECT Qualificacao FROM SeqEntreProduto WHERE CodigoEmp = ") + Empresa(c) + L(") ORDER BY 1");
}

} // namespace qor::sfc
