#pragma once
// The setup times between products (SeqEntreProduto): for a subcentre of the company, the setup
// time and the operator qualification of a change from a previous product to a product. The
// finite-capacity programme and the daily explosion read them; the table form and the file
// import are their only writers, both through the checks here:
//
// - the subcentre is one of the company's with a routing operation (ENGAFOSC);
// - product and previous product are items with a routing operation on that subcentre;
// - the setup time is above 0 and below 999999.99;
// - the qualification is one of the company's (VIEWQUAL).
//
// Codes go into SQL through SqlTexto, blank-padded to their widths (a code the quoting changes,
// an apostrophe say, is then simply not found). Database errors are thrown after the rollback.

#include "common/base/Contexto.h"
#include "common/base/LeituraArquivo.h"
#include "sfc/tabelas/ArquivoPreparo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qor::sfc {

inline constexpr int kLargSubcentroPreparo = 15;
inline constexpr int kLargProdutoPreparo = 16;
inline constexpr int kLargQualificacao = 2;

// The description of a subcentre of the company with a routing operation (as the production
// sequence checks it).
std::optional<QString> SubcentroComFO(Contexto& c, const QString& subcentro);
// The description of an item with a routing operation on the subcentre.
std::optional<QString> ProdutoComFO(Contexto& c, const QString& subcentro, const QString& produto);
// The description of a qualification of the company.
std::optional<QString> DescricaoQualificacao(Contexto& c, const QString& qualificacao);
bool PreparoValido(double preparacao);

// The row of the key (subcentre, product, previous product), whatever its qualification.
std::optional<TempoPreparo> LeTempoPreparo(Contexto& c, const QString& subcentro, const QString& produto,
                                          const QString& produtoAnt);

enum class Escrita { Gravada, Existente };
// Writes a new row; Existente when another user wrote the key meanwhile (nothing written).
Escrita IncluiTempoPreparo(Contexto& c, const TempoPreparo& t);
void AlteraTempoPreparo(Contexto& c, const TempoPreparo& t);
void ExcluiTempoPreparo(Contexto& c, const QString& subcentro, const QString& produto, const QString& produtoAnt);

// The rows of a subcentre whose qualification the company has, by product and previous product.
struct LinhaGradePreparo {
    TempoPreparo tempo;
    QString descricaoAnt, descricaoProduto, descricaoQualificacao;
};
QList<LinhaGradePreparo> TemposDoSubcentro(Contexto& c, const QString& subcentro);

// The company's row after (proximo) or before the key, subcentre, previous product and product
// compared column by column.
std::optional<TempoPreparo> TempoVizinho(Contexto& c, const TempoPreparo& chave, bool proximo);

// Every row of the company by subcentre, product and previous product (the export).
QList<TempoPreparo> TemposDaEmpresa(Contexto& c);
// The setup-time file of the company's rows written to `arquivo` (replaced when it exists); the
// number of lines. Without rows no file is made (0). A file that cannot be written throws
// plat::ErroArquivo (an existing file then stays as it was).
int ExportaTemposPreparo(Contexto& c, const QString& arquivo);

// The import of a setup-time file into the company: every line checked (subcentre, product,
// previous product, setup time, qualification; the first failing field named), the accepted
// lines replacing the rows of their keys some hundreds at a time, each lot in one transaction
// (the last line of a key wins). A lot whose write fails is done again line by line, each line
// in a transaction of its own: a row locked by another user keeps its old values, with the
// lock's occurrence, and the import goes on; another failure is thrown at its line, the lines
// before it written. Each occurrence goes to `ocorrencia` as the list shows it (with its final
// "."), a lot's once it is written.
// The file is read line by line, kLinhasPorLeitura lines at a time, through the bounded reader
// (a line longer than the record is only counted). A device that is no file (a FIFO, a device
// such as /dev/zero) or one larger than kMaiorArquivoTexto is refused before a line is read,
// nothing written; a read error, or a file growing past the bound while it is read, throws
// plat::Erro kErroLeituraArquivo after the lines read before it are imported.
inline constexpr qsizetype kLinhasPorLeitura = 20000;
void ImportaTemposPreparo(Contexto& c, QIODevice& arquivo, const QString& caminho,
                          const std::function<void(const QString&)>& ocorrencia);
// The same over a file's content.
void ImportaTemposPreparo(Contexto& c, const QByteArray& conteudo, const QString& caminho,
                          const std::function<void(const QString&)>& ocorrencia);

// Pick lists (CODIGO, NOME); the subcentres with a routing operation are sequencia::SqlSubcentrosComFO.
QString SqlSubcentrosComPreparo(const Contexto& c);
QString SqlProdutosComFO(const Contexto& c, const QString& subcentro);
QString SqlProdutosComPreparo(const Contexto& c, const QString& subcentro);
QString SqlQualificacoes(const Contexto& c);
QString SqlQualificacoesComPreparo(const Contexto& c);

} // namespace qor::sfc
