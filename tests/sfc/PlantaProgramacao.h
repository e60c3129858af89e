#pragma once
// The programme tests' plant: a week of orders on the lathe, and the write-back's parameters for it.

#include "PlantaSfc.h"

#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Periodo.h"

namespace qor::teste {

inline const QString kSub = u"TORNO"_s;

// Week 2 of 2026 (5 to 9 January), one machine on shift 1 (7.5 hours a day in two windows).
// Orders X (item A, sequence 002, 06:00), Y (item B, 001, 08:00) and Z (item C, 003, 07:00) on
// Monday; W (item A) on Tuesday waits for its operation on another subcentre.
inline void Planta(BancoTeste& t)
{
    PlantaSfc p(t);
    p.calendario(QDate(2026, 1, 1), QDate(2026, 1, 31), {QDate(2026, 1, 1)});
    p.subcentro(kSub, u"Tornos"_s, QDate(2026, 1, 1), QDate(2026, 1, 31));
    p.subcentro(u"SERRA"_s, u"Serras"_s);
    p.turno1(u"M1"_s, kSub, QDate(2026, 1, 1), QDate(2026, 1, 31));
    p.sequencia(kSub, u"A"_s, u"002"_s);
    p.sequencia(kSub, u"B"_s, u"001"_s);
    p.sequencia(kSub, u"C"_s, u"003"_s);
    for (const char* i : {"A", "B", "C"})
        p.item(QString::fromLatin1(i), u"Peça "_s + QString::fromLatin1(i));
    struct O { const char* op; const char* item; const char* hora; const char* limite; const char* data; };
    for (const O& o : {O{"0000000001", "A", "0600", "20260102", "20260105"}, O{"0000000002", "B", "0800", "20260101", "20260105"},
                       O{"0000000003", "C", "0700", "20260101", "20260105"}}) {
        PlantaSfc::Ordem ordem(QString::fromLatin1(o.op), QString::fromLatin1(o.item));
        ordem.fabricar = 2;
        ordem.inicio = QString::fromLatin1(o.data);
        p.ordem(ordem);
        p.operacao(ordem.op, u"0010"_s, kSub, QString::fromLatin1(o.data), QString::fromLatin1(o.hora) + u"000000"_s);
        p.limite(ordem.op, u"0010"_s, QString::fromLatin1(o.limite), u"0000000000"_s);
    }
    // W: operation 0010 on the saw on Tuesday 08:00, operation 0020 on the lathe waits for it.
    PlantaSfc::Ordem w(u"0000000004"_s, u"A"_s);
    w.inicio = u"20260106"_s;
    p.ordem(w);
    p.operacao(w.op, u"0010"_s, u"SERRA"_s, u"20260106"_s, u"0800000000"_s);
    p.operacao(w.op, u"0020"_s, kSub, u"20260106"_s, u"0900000000"_s, 0.5, 1, 2);
    p.limite(w.op, u"0010"_s, u"00000000"_s, u"0000000000"_s);
    p.limite(w.op, u"0020"_s, u"20260106"_s, u"0800000000"_s);
    // Setup from B to A; order 3 has stock movements.
    t.insere(u"SeqEntreProduto"_s, {{u"CodigoEmp"_s, u"01"_s},
                                                 {u"Subcentro"_s, kSub},
                                                 {u"Produto"_s, u"A"_s},
                                                 {u"ProdutoAnt"_s, u"B"_s},
                                                 {u"Preparacao"_s, 0.25},
                                                 {u"Qualificacao"_s, u"T1"_s}});
    t.insere(u"CPRAOPTR"_s, {{u"AOPTR_EMPRESA"_s, u"01"_s},
                                          {u"AOPTR_UNIDADE"_s, u"UN01"_s},
                                          {u"AOPTR_NUM_OP"_s, u"0000000003"_s}});
}

// The write-back's parameters for the plant's week on the lathe, its connection's lock waits
// ending after 300 ms.
inline sfc::ParametrosProgramacao ParametrosDaSemana(BancoTeste& t)
{
    t.ctx().gBancoDados = plat::BancoDados::abre(t.stringConexao(300));
    sfc::ParametrosProgramacao p;
    p.periodo = u"022026"_s;
    p.subcentro = sfc::NormalizaSubcentro(kSub);
    p.dias = sfc::CarregaDiasPeriodo(t.ctx(), sfc::TipoPeriodo::Semana, p.periodo, kSub, true, QDate(2030, 1, 1));
    return p;
}

} // namespace qor::teste
