#pragma once
// What the branch register writes outside its datasets. A branch is a row of Empresa whose
// EmpresaMatrizID is the head office (the session company); people work in a branch
// through Colaborador.EmpresaIDFilial.
//
// And what the company forms read (the company record, its mission texts, its branches,
// their bank accounts, the branch picker) and the branch's save checks: no widgets, the
// forms TfrmEmpresa, TfrmMVV, TfrmEmpresaFilial, TfrmEmpresaFilialAdicionar and
// TfrmSelectFilial show these.
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

// People of the head office's company who work in the branch.
int ContaColaboradoresFilial(platform::db::Database& Db, int EmpresaMatrizID, int EmpresaIDFilial);

// Deletes a branch of the head office in one transaction: its people move to the head
// office (so that they stay in the company's lists and calendar), its bank accounts go
// with it, then the row itself. platform::Error when the row is no branch of that head
// office; a database refusal rolls everything back.
void ExcluiFilial(platform::db::Database& Db, int EmpresaMatrizID, int EmpresaIDFilial);

// ---- What the company forms read ------------------------------------------------------------
// Statements with :EmpresaID read the session company (the head office) and its branches
// only.

// The company's row (every column); parameter :EmpresaID. Update table Empresa.
QString SqlEmpresa();
// The company's mission, vision and values: EmpresaID, Missao, Visao, Valores; parameter
// :EmpresaID. Update table Empresa (only these columns are written).
QString SqlMissaoVisaoValores();
// The banks (reference data, every company's): BancoID, Numero, Nome.
QString SqlBancos();
// The cities of a state: CidadeID, EstadoID, Cidade; parameter :EstadoID.
QString SqlCidadesDoEstado();
// The company's bank accounts; parameter :EmpresaID. Update table EmpresaBanco.
QString SqlContasBancarias();
// The bank accounts of the head office and of its branches; parameter :EmpresaID.
QString SqlContasBancariasComFiliais();
// The head office's branches (every column); parameter :EmpresaID. Update table Empresa.
QString SqlFiliais();
// The head office (Matriz 1) and then its branches (Matriz 0): Matriz, EmpresaID,
// NomeFantasia, RazaoSocial; parameter :EmpresaID.
QString SqlMatrizEFiliais();
// The number of the company's own bank accounts.
int ContaContasBancarias(platform::db::Database& Db, int EmpresaID);

// "Nenhuma filial cadastrada", "Total de 1 Filial", "Total de n Filiais  ".
QString TextoTotalFiliais(int Filiais);

struct RecusaFilial {
    QString Motivo;
    QString Campo; // the column the refusal points at
};
// The branch's save checks in their order: a company name, a trade name, a CNPJ, a valid one.
std::optional<RecusaFilial> ConfereFilial(const QString& RazaoSocial, const QString& NomeFantasia, const QString& CNPJ);
