#pragma once
// Lists that the occupational-health dialogs offer: the company's exam types, clinics and
// job titles, in Portuguese order, each item carrying its key.
#include <QList>
#include <QSqlRecord>
#include <QString>

class QComboBox;

namespace ocupacional {
// Exam types of the company, except the one titled `exceto` when given.
void PreencheTiposExame(QComboBox* combo, qint64 EmpresaID, const QString& exceto = {});
// Clinics by trade name, after an empty first choice (no clinic).
void PreencheClinicas(QComboBox* combo, qint64 EmpresaID);
// Job titles of the company, after an empty first choice.
void PreencheCargos(QComboBox* combo, qint64 EmpresaID);
// Rows of (key, text) in Portuguese order of the text, after an empty first choice when
// `vazio`, without the text `exceto`.
void PreencheOrdenado(QComboBox* combo, QList<QSqlRecord> linhas, bool vazio, const QString& exceto = {});
// Chooses the item whose key is `id` (the empty choice when none).
void SelecionaChave(QComboBox* combo, const QVariant& id);
} // namespace ocupacional
