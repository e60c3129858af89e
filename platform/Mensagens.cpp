/*
 * Turns a message request into an answer, by responder, by standard error or by a real Qt box.
 * MsgBox settles the title and the default button first, so all three ways work from the same
 * values. For the real box, a table of pairs ties each Qt button to its answer and caption; it
 * sets up the buttons and later translates the result back.
 */
#include "platform/Mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace plat {

namespace {
Respondedor g_respondedor;

Resposta primeiroBotao(Botoes b)
{
    switch (b) {
    case Botoes::Ok:
    case Botoes::OkCancelar:
        return RespOk;
    case Botoes::SimNao:
    case Botoes::SimNaoCancelar:
        return RespSim;
    }
    // Reached only by a value outside the enumerators, as the switch covers all four sets.
    return RespOk;
}
} // namespace

namespace {
QString& TituloPadrao()
{
    // Created on the first call, so it is ready even if used during static initialisation.
    static QString titulo;
    return titulo;
}
} // namespace

void defineTituloPadrao(const QString& titulo) { TituloPadrao() = titulo; }

Respondedor defineRespondedor(Respondedor r)
{
    Respondedor antes = std::move(g_respondedor);
    g_respondedor = std::move(r);
    return antes;
}

Resposta MsgBox(const QString& texto, Botoes botoes, Icone icone, const QString& titulo, Resposta padrao)
{
    PedidoMensagem p;
    p.texto = texto;
    // The caller's title wins, then the program's default, then the application name.
    p.titulo = !titulo.isEmpty()              ? titulo
               : !TituloPadrao().isEmpty() ? TituloPadrao()
                                           : QGuiApplication::applicationName();
    p.botoes = botoes;
    p.icone = icone;
    // RespOk stands for the first button here, so SimNao with the default argument gives RespSim,
    // 6.
    p.padrao = padrao == RespOk ? primeiroBotao(botoes) : padrao;
    if (g_respondedor)
        return g_respondedor(p);
    // Unattended runs (a program started by a headless test): the box is written to the
    // standard error and answered with its default button.
    if (qEnvironmentVariable("QOR_MENSAGENS") == QLatin1String("stderr")) {
        std::fprintf(stderr, "MSGBOX[%s]: %s\n", qPrintable(p.titulo), qPrintable(texto));
        std::fflush(stderr);
        return p.padrao;
    }

    QMessageBox caixa(QApplication::activeWindow());
    caixa.setWindowTitle(p.titulo);
    caixa.setText(texto);
    switch (icone) {
    case Icone::Nenhum: caixa.setIcon(QMessageBox::NoIcon); break;
    case Icone::Critico: caixa.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: caixa.setIcon(QMessageBox::Question); break;
    case Icone::Exclamacao: caixa.setIcon(QMessageBox::Warning); break;
    case Icone::Informacao: caixa.setIcon(QMessageBox::Information); break;
    }
    struct Par { QMessageBox::StandardButton qt; Resposta r; QString texto; };
    QList<Par> pares;
    switch (botoes) {
    case Botoes::Ok: pares = {{QMessageBox::Ok, RespOk, u"OK"_s}}; break;
    case Botoes::OkCancelar:
        pares = {{QMessageBox::Ok, RespOk, u"OK"_s}, {QMessageBox::Cancel, RespCancelar, u"Cancelar"_s}};
        break;
    case Botoes::SimNao:
        pares = {{QMessageBox::Yes, RespSim, u"&Sim"_s}, {QMessageBox::No, RespNao, u"&Não"_s}};
        break;
    case Botoes::SimNaoCancelar:
        pares = {{QMessageBox::Yes, RespSim, u"&Sim"_s},
                 {QMessageBox::No, RespNao, u"&Não"_s},
                 {QMessageBox::Cancel, RespCancelar, u"Cancelar"_s}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (const Par& par : pares)
        set |= par.qt;
    caixa.setStandardButtons(set);
    for (const Par& par : pares) {
        // button() finds only buttons already in the box, so setStandardButtons has to come first.
        caixa.button(par.qt)->setText(par.texto);
        if (par.r == p.padrao)
            caixa.setDefaultButton(par.qt);
    }
    // exec gives Qt's button value, not a Resposta, so the pairs translate it.
    const int escolha = caixa.exec();
    for (const Par& par : pares)
        if (par.qt == escolha)
            return par.r;
    // A Yes/No box has no cancel answer, so it falls to RespNao.
    return botoes == Botoes::SimNao ? RespNao : RespCancelar; // closed with Esc
}

} // namespace plat
