#pragma once
// The calendar date picker every date field offers on F2: a small modal month calendar.
// GetDate hands it a date; the user moves by days (Left/Right), weeks (Up/Down) and months
// (Page Up/Down, "<<" and ">>") and accepts with Enter or a double-click, or cancels with
// Esc. Enter, a double-click and Esc queue one Enter for the caller's field, so its own
// check runs; the close box queues nothing.

#include "common/base/Contexto.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace qor {

// Cell index (0..41) of a date in its month's layout: 7 columns from Sunday, the first
// day in row 0 at its weekday's column.
int IndiceCelulaCalendario(const QDate& data);
// The day shown in a cell of the month of `data`; 0 when the cell holds no day.
int DiaDaCelulaCalendario(const QDate& data, int indice);

class PainelMes;

class frmCalendar : public QDialog {
    Q_OBJECT
public:
    // destino: the field that receives the Enter (the focused control when null).
    explicit frmCalendar(Contexto& c, QWidget* destino = nullptr, QWidget* pai = nullptr);

    // Shows the calendar on UserDate (caption Title, else "Calendário") and waits. True when
    // the user accepted: UserDate then holds the chosen date; otherwise it is left as it was.
    bool GetDate(QDate& UserDate, const QString& Title = QString());

    const QDate& data() const { return data_; }
    bool aceito() const { return aceito_; }
    // Moves the selection; another month repaints the whole month.
    void MudaData(const QDate& nova);
    QString textoMes() const;

    QWidget* picMonth() const;
    QLabel* lblPrev() const { return lblPrev_; }
    QLabel* lblNext() const { return lblNext_; }
    QLabel* lblMonth() const { return lblMonth_; }

    // Keys and mouse of the month picture (also used by the picture itself).
    bool tecla(int tecla);
    void pressiona(const QPoint& pos);
    void duploClique(const QPoint& pos);
    QRect celula(int indice) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void termina(bool aceita);
    void posiciona();

    Contexto& c_;
    QPointer<QWidget> destino_;
    QLabel* lblPrev_;
    QLabel* lblMonth_;
    QLabel* lblNext_;
    PainelMes* painel_;
    QDate data_;
    bool aceito_ = false;
    bool remontada_ = false;
};

} // namespace qor

namespace qor {
// F2 on a date field: an empty field gets the server date; a valid date opens the calendar
// on it, and an accepted date is written back as "DD/MM/YYYY". The queued Enter then runs
// the field's own check.
void AbreCalendario(Contexto& c, QLineEdit* campo);
// F2 in a date field opens the calendar (AbreCalendario).
void LigaCalendario(Contexto& c, QLineEdit* campo);
} // namespace qor
