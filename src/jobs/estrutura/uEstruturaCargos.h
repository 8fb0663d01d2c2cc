#pragma once
// Rules every writer of the job structure keeps (families, job titles, functions,
// responsibilities and their knowledge and skill links).
//
// A company receives the maker's catalogue families as copies: each copied row keeps the
// id of its source row in its …IDPai column. While that link holds, the row is a
// catalogue row and the company may not change it (titles keep code, name and
// description; functions cannot be changed or deleted). Unlinking a family makes every row
// under it the company's own.
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// Whether a row is a catalogue row: its …IDPai above 0 (null counts as 0).
bool LinhaDeCatalogo(const QVariant& IDPai);

// Unlinks the family FamiliaID of the company EmpresaID from the catalogue, in one
// transaction: the family (Matriz 0, FamiliaIDPai and UltimaAtualizacao null), its titles
// and functions (TituloIDPai, AreaAtividadeIDPai and UltimaAtualizacao null), the
// functions' responsibilities (AtividadeIDPai, UltimaAtualizacao null) and knowledge and
// skill links (AreaAtividadeCHAGenericoIDPai null) with the specialist links under them
// (AreaAtividadeCHAEspecialistaIDPai null). A family of another company changes nothing.
void DesvinculaFamilia(platform::db::Database& db, qint64 FamiliaID, qint64 EmpresaID);

// ---- The job structure editor's lists ------------------------------------------------------
// The statements its datasets read; each binds :EmpresaID and shows only the company's rows.

// The company's families with the company's salary-survey flag (ExibirPesquisaSalario).
QString SqlFamilias();
// The company's titles of the family bound as :FamiliaID.
QString SqlTitulos();
// The company's functions of the family bound as :FamiliaID.
QString SqlFuncoes();
// The responsibilities of the company's function bound as :AreaAtividadeID.
QString SqlResponsabilidadesFuncao();
// The knowledge and skill links of the company's function :AreaAtividadeID, to items of the
// company's own catalogue, with the item's Descricao and Tipo.
QString SqlGenericosFuncao();
// The specialist links under the link :AreaAtividadeCHAGenericoID of a company's function.
QString SqlEspecialistasFuncao();
// A descriptive list of a function (results, resources, contacts, …): the key Chave, the
// function and the text Coluna of Tabela (with Tipo, bound as :Tipo, for a contact list) for
// the company's function :AreaAtividadeID, by the text. Identifiers come from code only.
QString SqlListaDescritiva(const QString& Tabela, const QString& Chave, const QString& Coluna, bool Contato);
// The teams linked to the company's titles (EquipeID, TituloID, Nome).
QString SqlEquipesDosTitulos();
// What the company's title :TituloID reports to (TituloID, TituloIDReporte, Titulo).
QString SqlReportesDoTitulo();
// The titles the title :TituloID may report to: the company's titles of the family :FamiliaID
// but itself and those it reports to already.
QString SqlCargosParaReporte();
// The company's teams not yet linked to the title :TituloID.
QString SqlEquipesParaTitulo();
// The levels of the company's titles (not hidden; a null Ocultar is not hidden) linked to the
// company's function :AreaAtividadeID, with the title (Cargo), level (Plano) and function
// (Area) names, by Ordem.
QString SqlNiveisDaFuncao();

// The name of the company's title, function; empty for another company's.
QString NomeTitulo(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID);
QString NomeFuncao(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID);
// The career-plan levels of each of the company's titles of a family, by title.
QHash<qint64, int> NiveisPorTitulo(platform::db::Database& db, qint64 EmpresaID, qint64 FamiliaID);
// How many level links (TituloAreaAtividade) the company's function has.
int NiveisDaFuncao(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID);

// Links teams to a title, and the title to a title it reports to: both ends must be the
// company's (and, for a report, of one family); a pair already there is not written twice.
// Each call is one transaction; InsereReporte answers whether a row was written.
void VinculaEquipesTitulo(platform::db::Database& db, qint64 EmpresaID, const QList<qint64>& Equipes, qint64 TituloID);
bool InsereReporte(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID, qint64 TituloIDReporte);
// Undo those links, for a title of the company; answer the rows deleted.
int RemoveEquipeTitulo(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID, qint64 TituloID);
int RemoveReporte(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID, qint64 TituloIDReporte);
