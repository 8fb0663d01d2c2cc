/*
 * Fills combo boxes with a company's keys and texts, and moves their selection to a given key. The
 * three company lists hand their query to preenche, which binds the company and passes the rows to
 * PreencheOrdenado to be sorted and added. SelecionaChave searches the items already in the combo,
 * so the list must be filled first.
 */
#include "personnel/saude/uListasOcupacional.h"

#include "core/udm.h"

#include <QCollator>
#include <QComboBox>
#include <QSqlRecord>

#include <algorithm>

namespace ocupacional {
void PreencheOrdenado(QComboBox* combo, QList<QSqlRecord> linhas, bool vazio, const QString& exceto)
{
    const QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    // Column 1 is the text that decides the order and column 0 the key, so a query must select
    // them in those places. Equal texts keep the order of the query.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&c](const QSqlRecord& a, const QSqlRecord& b) { return c.compare(a.value(1).toString(), b.value(1).toString()) < 0; });
    combo->clear();
    if (vazio)
        combo->addItem(QString(), QVariant());
    for (const QSqlRecord& r : linhas)
        if (exceto.isEmpty() || r.value(1).toString() != exceto)
            combo->addItem(r.value(1).toString(), r.value(0));
}

namespace {
void preenche(QComboBox* combo, const QString& sql, qint64 EmpresaID, bool vazio, const QString& exceto = {})
{
    PreencheOrdenado(combo, dm->sqlConnMSSQL().records(sql, {{QStringLiteral("EmpresaID"), EmpresaID}}), vazio, exceto);
}
} // namespace

void PreencheTiposExame(QComboBox* combo, qint64 EmpresaID, const QString& exceto)
{
    preenche(combo, QStringLiteral("select MedicinaOcupacionalID, Titulo, MudaCargo from MedicinaOcupacional where EmpresaID = :EmpresaID"),
             EmpresaID, false, exceto);
}

void PreencheClinicas(QComboBox* combo, qint64 EmpresaID)
{
    preenche(combo, QStringLiteral("select ClinicasID, NomeFantasia from Clinicas where EmpresaID = :EmpresaID"), EmpresaID, true);
}

void PreencheCargos(QComboBox* combo, qint64 EmpresaID)
{
    preenche(combo, QStringLiteral("select TituloID, Titulo from Titulo where EmpresaID = :EmpresaID"), EmpresaID, true);
}

void SelecionaChave(QComboBox* combo, const QVariant& id)
{
    int i = id.isNull() ? -1 : combo->findData(id.toLongLong());
    if (i < 0)
        for (int k = 0; k < combo->count() && i < 0 && !id.isNull(); ++k)
            if (combo->itemData(k).toLongLong() == id.toLongLong())
                i = k;
    // Without a match i is -1: a list that starts with the empty choice goes to item 0, another is
    // left with nothing selected.
    combo->setCurrentIndex(std::max(i, combo->count() > 0 && combo->itemData(0).isNull() ? 0 : i));
}
} // namespace ocupacional
