#pragma once
// Production by application: the quantity finished production orders were to produce against
// what they delivered to stock, by application, by application and item, or by application,
// order and item, in one statement (the sums grouped by the database, the descriptions from
// its joins); the chart hand-over of the applications and of the items of one application.

#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/plano/PlanoOrdem.h"

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

// The level of the rows ("Resumo"): 0 "Aplicação", 1 "Aplicação/Item", 2 "Aplicação/OP/Item".
enum NivelAplicacao { PorAplicacao = 0, PorItem = 1, PorOrdem = 2 };

struct FiltroProducaoAplicacao : FiltroItensEDatas {
    QString aplicacaoInicial, aplicacaoFinal; // padded to 15
    int nivel = PorOrdem;
};

inline const QString kAplicacaoNaoCadastrada = u"APLICAÇÃO NÃO CADASTRADA"_s;
inline const QString kProdutoNaoCadastrado = u"PRODUTO NÃO CADASTRADO"_s;

QString SqlProducaoAplicacao(const Contexto& c, const FiltroProducaoAplicacao& f);
// The applications that have production orders (code, name), for the pick list.
QString SqlAplicacoesComOrdens(const Contexto& c);

// Reads the statement: one row per group of the level; below the application, a "Total" row
// per application and an empty row between applications. The group's description: the
// application's at level 0, the item's below (the application's in `descricaoGrupo`).
ResultadoProducao ProducaoAplicacao(Contexto& c, const FiltroProducaoAplicacao& f);

// The applications (level 0: every row; level 1: every "Total" row; level 2 refuses).
PedidoGrafico GraficoAplicacoes(const ResultadoProducao& r, int nivel);
// The items of one application (level 1).
PedidoGrafico GraficoItensAplicacao(const ResultadoProducao& r, const QString& aplicacao);

} // namespace qor::sfc
