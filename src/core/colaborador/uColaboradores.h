#pragma once
// What dialogs of any subsystem may ask of the open employee record (TfrmColaboradores of
// the employees subsystem). While that form exists it is reachable as frmColaboradores;
// otherwise frmColaboradores is null and the caller skips the request. The form implements
// this interface and nothing else of it is reached from outside:
//   - the branch picker reads and writes the branch of the person shown;
//   - the evaluation-criteria tile asks the form to load the detail page shown again;
//   - the profile detail dialog reads the person's analyses, positioned on the selected one;
//   - the admission dialog reads and writes the person's salary advance (SalarioVale).
// A later dialog that needs more of the form adds its method here.
namespace platform::db {
class DataSet;
}

class IColaboradores {
public:
    // Branch where the person shown works (Colaborador.EmpresaIDFilial); 0 when none.
    virtual int EmpresaIDFilial() const = 0;
    // Puts the person shown into edit and sets the branch; the form saves it by its own rules.
    virtual void DefineFilial(int EmpresaIDFilial) = 0;
    // Posts the person's pending edit and loads the data of the detail page shown.
    virtual void pgcDetalheChange() = 0;
    // The person's profile analyses (HistoricoAPR), current row = the selected analysis.
    virtual const platform::db::DataSet& AnalisesPerfil() const = 0;
    // The salary advance of the person shown (Colaborador.SalarioVale), for the admission
    // dialog. ColaboradorIDAtual: the person shown, 0 when none (the dialog then leaves the
    // advance alone). The dialog's save writes the advance in its own transaction;
    // DefineSalarioVale then shows the stored value on the record, with nothing to send.
    virtual int ColaboradorIDAtual() const { return 0; }
    virtual bool SalarioVale() const { return false; }
    virtual void DefineSalarioVale(bool /*Recebe*/) {}

protected:
    ~IColaboradores() = default;
};

extern IColaboradores* frmColaboradores;
