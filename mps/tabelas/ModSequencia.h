#pragma once
// The production sequence of products per subcentre (CPRASQPR: subcentre, product, the
// product's released revision when it was sequenced, and its number "001".."999"), and its
// bulk load from production orders or engineering routings. One sequence per subcentre for the
// whole database (no company or unit column); at most one row per subcentre and product and
// one product per subcentre and number.
//
// A subcentre is accepted when GRLASBCT has it for the company and a routing operation uses
// it; a product when the company and unit know it and its released revision has an operation
// on the subcentre (or it is sequenced there already). Database errors are thrown after the
// rollback; a key taken by another user meanwhile comes back as Existente, nothing written.

#include "common/base/Contexto.h"
#include "common/capacidade/SubcentrosComRoteiro.h"

#include <QList>
#include <QString>
#include <optional>

namespace qor::sequencia {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargProduto = 16;
inline constexpr int kLargRevisao = 2;

inline const QString kMsgBloqueado = u"Impossível gravar dados, registro está bloqueado por outro usuário."_s;
inline const QString kMsgComRegistros =
    u"Seqüência de Produção do Produto não pode ser excluida, há registros associados a ela."_s;

// "7", "07", "007" -> "007"; none for anything but a whole number 1..999 written in digits.
std::optional<QString> NumeroSequencia(const QString& texto);

struct Linha {
    QString subcentro, produto, revisao, sequencia;
};

// The subcentre's description and the pick lists of subcentres and products are
// common/capacidade/SubcentrosComRoteiro's.

struct Produto {
    QString descricao;
    QString revisao;   // the released revision now
    QString sequencia; // its number on the subcentre; empty when not sequenced there
};
// The product on the subcentre: sequenced there (with its number), else routed there on its
// released revision; none otherwise.
std::optional<Produto> BuscaProduto(Contexto& c, const QString& subcentro, const QString& produto);

std::optional<Linha> PorNumero(Contexto& c, const QString& subcentro, const QString& sequencia);
std::optional<Linha> PorProduto(Contexto& c, const QString& subcentro, const QString& produto);
// The row after (proxima) or before the key subcentre, product, revision, across subcentres.
std::optional<Linha> Vizinha(Contexto& c, const Linha& chave, bool proxima);

enum class Resultado { Gravado, Existente };
// Includes a row unless the number or the product is taken on the subcentre (checked again
// inside the transaction).
Resultado Inclui(Contexto& c, const Linha& l);
void Exclui(Contexto& c, const QString& subcentro, const QString& produto, const QString& sequencia);

struct LinhaGrade {
    QString sequencia, produto, descricao, revisao;
};
QList<LinhaGrade> SequenciaDoSubcentro(Contexto& c, const QString& subcentro);

// ---- Bulk load -----------------------------------------------------------------------------

struct Carga {
    QString subcentro;
    bool daProducao = true;  // production-order operations; false: engineering routings
    bool encerradas = true;  // "Considera OPs Encerradas" (production only)
    QString produtoInicial, produtoFinal; // padded to 16
    bool substitui = false;  // "Substitui as informações existentes"
};

inline const QString kMsgNadaACarregar = u"Não existem produtos a incluir pra os parâmetros informados"_s;
inline const QString kMsgSemNumero = u"A sequencia não permite mais itens, verifique.\r"_s;

struct ResultadoCarga {
    int incluidos = 0;
    QString mensagem; // empty: the load ran to its end
    bool vazia = false; // nothing to load
    int bloqueados = 0; // products not written because another user held the table (no "Substitui")
};

// The products of the range made on the subcentre and not sequenced there, in code order.
QString SqlProdutosACarregar(Contexto& c, const Carga& k);
// Appends them after the subcentre's highest number, one by one (the highest number read
// again for each). It stops at 999 or at a product the company and unit do not know; the
// rows before the stop stay. With "Substitui" the subcentre's rows are deleted and the new
// ones written in ONE transaction: a stop or a failure keeps the old sequence whole.
ResultadoCarga CarregaSequencia(Contexto& c, const Carga& k);

} // namespace qor::sequencia
