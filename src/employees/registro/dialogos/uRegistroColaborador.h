#pragma once
// What the employee record's own dialogs (dependants, further documents, uniform sizes,
// functions and responsibilities) reach of the record that opened them. The record
// implements it and hands itself to the dialog's constructor; a dialog edits these rows in
// place, so the record shows the change at once and saves it by its own rules.
namespace platform::db {
class DataSet;
}

class IRegistroColaborador {
public:
    // The person shown (current row of the record's list).
    virtual platform::db::DataSet& Pessoa() = 0;
    // The person's documents row, open for the person shown (empty until typed into).
    virtual platform::db::DataSet& Documento() = 0;
    // The banks, ordered by name.
    virtual platform::db::DataSet& Bancos() = 0;
    // Reads the person's functions and the responsibilities of the selected one again.
    virtual void AtualizaFuncoes() = 0;

protected:
    ~IRegistroColaborador() = default;
};
