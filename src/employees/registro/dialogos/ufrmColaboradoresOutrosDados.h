#pragma once
// "Outros dados": the further documents of the person shown in the employee record (voter
// card, CI/PASEP/SUS, PIS, foreign registration and passport, military and civil
// certificates, cards) and his disability and blood type. It edits the record's own rows
// (IRegistroColaborador), so the record shows each change at once and saves it by its rules.
//   TfrmColaboradoresOutrosDados f(this, pessoa, *this); f.exec();
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmColaboradoresOutrosDados;
}
namespace platform::db {
class DataSet;
}
namespace platform::ui {
class FieldBinder;
}
class IRegistroColaborador;

class TfrmColaboradoresOutrosDados : public QDialog {
    Q_OBJECT
public:
    // Throws platform::Error when the record does not show that person.
    TfrmColaboradoresOutrosDados(QWidget* owner, int ColaboradorID, IRegistroColaborador& Registro);
    ~TfrmColaboradoresOutrosDados() override;

    virtual void btnSalvarClick();
    virtual void btnCancelarClick();
    // The kind of disability shows only for a person with one.
    virtual void DBCheckBox1Click();

private:
    std::unique_ptr<Ui::TfrmColaboradoresOutrosDados> ui;
    IRegistroColaborador& m_registro;
    platform::ui::FieldBinder* m_documento = nullptr;
    platform::ui::FieldBinder* m_pessoa = nullptr;
    std::unique_ptr<platform::db::DataSet> m_cidadesTE;
    std::unique_ptr<platform::db::DataSet> m_cidadesCertidao;
};
