/*
 * Reads everything the employee statement needs for a list of people and lays it out as one band
 * report, and supplies the queries that feed its choice lists. Carrega first reads the people of
 * the company, sorts them by name and indexes them by key, then runs one statement per ticked part
 * and drops each row into its person; ordering happens in C++ at the end. Relatorio takes those
 * people, keeps its own copy inside the report and builds sections whose rows are looked up at
 * print time through the row's Indice. Both take the same Opcoes: a part ticked for printing but
 * not for loading has no rows. The field names stored by Carrega are the ones Relatorio prints, so
 * a rename must be made on both sides.
 */
#include "ExtratoColaborador.h"

#include "core/Utils.h"
#include "core/uValores.h"
#include "employees/registro/ficha/uTextoEquipes.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QHash>
#include <QSqlRecord>

#include <algorithm>

using platform::Money;
using platform::db::Database;
using platform::db::Params;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Overflow;
using platform::report::RowList;
using platform::report::RowSource;
using platform::report::Section;
using platform::report::TextStyle;

namespace extrato {

namespace {

// Keys are bound a few hundred at a time: every backend takes that many markers.
constexpr int kLoteExtratoColaborador = 500;

// Runs sql once per batch of keys; %1 in sql is the list of markers.
void porLotes(Database& db, const QString& sql, const QList<qint64>& ids, Params base, const std::function<void(const QSqlRecord&)>& linha)
{
    // With 1200 keys the batches start at 0, 500 and 1000 and hold 500, 500 and 200 keys. An empty
    // key list never enters the loop, so no statement with an empty "in ()" is ever sent. Rows
    // reach the callback batch by batch, which means no order by in the statement could order the
    // whole result.
    for (int inicio = 0; inicio < ids.size(); inicio += kLoteExtratoColaborador) {
        // A fresh copy for each batch: a shorter last batch would otherwise still carry the
        // markers of the longer one before it, bound but absent from the statement.
        Params p = base;
        QStringList marcas;
        const QList<qint64> lote = ids.mid(inicio, kLoteExtratoColaborador);
        for (int i = 0; i < lote.size(); ++i) {
            // Markers are named p0, p1 and so on, so a name in base must not have that form or a
            // key would replace its value.
            const QString nome = QStringLiteral("p") + QString::number(i);
            marcas << QLatin1Char(':') + nome;
            p.insert(nome, lote.at(i));
        }
        // arg replaces every %1 in the statement, which lets the team query use the key list in
        // both halves of its union. The statement may therefore hold no other percent sequence
        // that arg could take for a place marker.
        for (const QSqlRecord& r : db.records(sql.arg(marcas.join(QStringLiteral(", "))), p))
            linha(r);
    }
}

// Copies a record into a map under the column names as the record spells them. Where two columns
// share a name, the later value stays, so joined columns need aliases of their own.
QVariantMap mapa(const QSqlRecord& r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), r.value(i));
    return m;
}

// A value read case-insensitively (PostgreSQL answers column names in lower case).
QVariant campo(const QSqlRecord& r, const char* nome)
{
    // A name that is not in the record gives an invalid QVariant and no error: it reads as empty
    // text, 0 or false. A misspelt column therefore shows as a blank on the paper.
    return r.value(QString::fromLatin1(nome));
}

// Dates as "dd/mm/yyyy", an empty one as "-" (a dash between blanks reads as a separator
// left behind).
QString dataOuTraco(const QVariant& v)
{
    const QDate d = Database::toDate(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

// The same date text as dataOuTraco, but empty when there is no date. It serves the cards and
// lines where a blank is wanted, such as a birth date, while the columns of periods and holidays
// use the dash.
QString dataTexto(const QVariant& v)
{
    const QDate d = Database::toDate(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The currency sign is added here because format() gives the bare number; the same call is
// followed by " %" where a percentage is printed.
QString reais(const QVariant& v)
{
    return QStringLiteral("R$ ") + DinheiroDe(v).format();
}

// A null column reads as false and so prints "Não".
QString simNao(const QVariant& v)
{
    return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// The key by which a row finds its person. Every statement whose rows pass through here or through
// de must select ColaboradorID under that name; without it the key reads as 0.
qint64 chave(const QSqlRecord& r)
{
    return r.value(QStringLiteral("ColaboradorID")).toLongLong();
}

} // namespace

// People come first because the later statements are limited to the keys found here, so a key of
// another company brings nothing along. The name, address, contact, bank and birth data come with
// that first read whatever is ticked; the other parts are read only when both the group and its
// own option are on. Hoje is the day on which the ages of the people and of their dependants are
// reckoned. desconto may be empty, in which case the benefit total falls back to the fixed value.
std::vector<Pessoa> Carrega(Database& db, qint64 EmpresaID, const QList<qint64>& Colaboradores, const Opcoes& o, const QDate& Hoje,
                            const DescontoBeneficio& desconto)
{
    std::vector<Pessoa> pessoas;
    // Holds positions and not pointers, because the vector still grows while people are read and
    // is reordered afterwards.
    QHash<qint64, size_t> indice;
    // Passed only to the statements that name :EmpresaID; the others get an empty base, so each
    // statement is bound just the names it contains.
    const Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};
    // Only people of the company: every other statement reads those keys alone.
    porLotes(db,
             QStringLiteral("select C.ColaboradorID, C.Foto, C.Nome, C.DataNascimento, C.Apelido, C.Tipo, C.EstadoCivil, C.TituloID, "
                            "C.TituloPlanoCarreiraID, T.Titulo as Cargo, TPC.Titulo as Plano, F.NomeFantasia as Filial, C.EmpresaIDFilial, "
                            "C.Endereco, C.Numero, C.Bairro, C.CEP, C.Complemento, CE.Cidade as EnderecoCidade, EE.Estado as EnderecoEstado, "
                            "C.EnderecoObservacao, C.Telefone, C.Celular, C.CelularAlternativo, C.Email, C.EmailPessoal, C.Agencia, "
                            "C.ContaCorrente, C.ObservacoesContaBancaria, B.Nome as Banco, C.Nacionalidade, C.Sexo, CN.Cidade as NascCidade, "
                            "EN.Estado as NascEstado, C.RacaCor, C.NomeDaMae, C.NomeDoPai from Colaborador C "
                            "left join Titulo T on T.TituloID = C.TituloID "
                            "left join TituloPlanoCarreira TPC on TPC.TituloPlanoCarreiraID = C.TituloPlanoCarreiraID "
                            "left join Empresa F on F.EmpresaID = C.EmpresaIDFilial "
                            "left join Cidade CE on CE.CidadeID = C.EnderecoCidadeID left join Estado EE on EE.EstadoID = C.EnderecoEstadoID "
                            "left join Cidade CN on CN.CidadeID = C.CidadeID left join Estado EN on EN.EstadoID = C.EstadoID "
                            "left join Banco B on B.BancoID = C.BancoID "
                            "where C.EmpresaID = :EmpresaID and C.ColaboradorID in (%1)"),
             Colaboradores, empresa, [&](const QSqlRecord& r) {
                 Pessoa p;
                 p.ColaboradorID = chave(r);
                 const QDate nascimento = Database::toDate(campo(r, "DataNascimento"));
                 // Equipe and TempoCasa start with the text for someone who has none, and the two
                 // statements further down overwrite it only for people they return. Cargo and
                 // Plano print "Nenhum" in two cases: the key is null, zero or negative (a null
                 // key reads as 0), or the key is set but the left join found no title. Filial
                 // stays blank without a branch.
                 p.Basico = {{QStringLiteral("Nome"), campo(r, "Nome")},
                             // A real age: whole years reached by today.
                             {QStringLiteral("Idade"), nascimento.isValid() ? QString::number(RetornaAnosEntreDatas(nascimento, Hoje)) + QStringLiteral(" Anos") : QString()},
                             {QStringLiteral("Apelido"), campo(r, "Apelido")},
                             {QStringLiteral("Tipo"), campo(r, "Tipo")},
                             {QStringLiteral("EstadoCivil"), campo(r, "EstadoCivil")},
                             {QStringLiteral("Cargo"), campo(r, "TituloID").toLongLong() < 1 || campo(r, "Cargo").isNull() ? QStringLiteral("Nenhum") : campo(r, "Cargo").toString()},
                             {QStringLiteral("Plano"), campo(r, "TituloPlanoCarreiraID").toLongLong() < 1 || campo(r, "Plano").isNull() ? QStringLiteral("Nenhum") : campo(r, "Plano").toString()},
                             {QStringLiteral("Filial"), campo(r, "EmpresaIDFilial").toLongLong() > 0 ? campo(r, "Filial").toString() : QString()},
                             {QStringLiteral("Equipe"), QStringLiteral("Nenhuma")},
                             {QStringLiteral("TempoCasa"), QStringLiteral("-")}};
                 // Decoding is skipped when no photo will print; the image then stays a null one.
                 if (o.Foto)
                     p.Foto = relatoriospessoal::DecodificaFoto(campo(r, "Foto").toByteArray(), campo(r, "Nome").toString());
                 // Joins only the parts that hold text, so no separator is left hanging: "Santos"
                 // and "São Paulo" give "Santos - São Paulo", "Santos" alone gives "Santos", and
                 // two blanks give an empty text.
                 const auto cidadeEstado = [](const QVariant& c, const QVariant& e) {
                     QStringList partes;
                     for (const QVariant& v : {c, e})
                         if (!v.toString().trimmed().isEmpty())
                             partes << v.toString().trimmed();
                     return partes.join(QStringLiteral(" - "));
                 };
                 // The keys of this map and of the ones below are the field names that the cards
                 // in Relatorio ask for. The note is trimmed so that one made of blanks counts as
                 // empty, which is what makes its label disappear in print.
                 p.Endereco = {{QStringLiteral("Endereco"), campo(r, "Endereco")}, {QStringLiteral("Numero"), campo(r, "Numero")},
                               {QStringLiteral("Bairro"), campo(r, "Bairro")}, {QStringLiteral("Cidade"), campo(r, "EnderecoCidade")},
                               {QStringLiteral("Estado"), campo(r, "EnderecoEstado")}, {QStringLiteral("CEP"), campo(r, "CEP")},
                               {QStringLiteral("Complemento"), campo(r, "Complemento")},
                               {QStringLiteral("EnderecoObservacao"), campo(r, "EnderecoObservacao").toString().trimmed()}};
                 p.Contato = {{QStringLiteral("Telefone"), campo(r, "Telefone")}, {QStringLiteral("Celular"), campo(r, "Celular")},
                              {QStringLiteral("CelularAlternativo"), campo(r, "CelularAlternativo")}, {QStringLiteral("Email"), campo(r, "Email")},
                              {QStringLiteral("EmailPessoal"), campo(r, "EmailPessoal")}};
                 p.Banco = {{QStringLiteral("Banco"), campo(r, "Banco")}, {QStringLiteral("Agencia"), campo(r, "Agencia")},
                            {QStringLiteral("ContaCorrente"), campo(r, "ContaCorrente")},
                            {QStringLiteral("ObservacoesContaBancaria"), campo(r, "ObservacoesContaBancaria")}};
                 // The birthplace is the person's own city and state, not the address's.
                 p.Nascimento = {{QStringLiteral("DataNascimento"), dataTexto(campo(r, "DataNascimento"))},
                                 {QStringLiteral("Nacionalidade"), campo(r, "Nacionalidade")}, {QStringLiteral("Sexo"), campo(r, "Sexo")},
                                 {QStringLiteral("Naturalidade"), cidadeEstado(campo(r, "NascCidade"), campo(r, "NascEstado"))},
                                 {QStringLiteral("RacaCor"), campo(r, "RacaCor")}, {QStringLiteral("NomeDaMae"), campo(r, "NomeDaMae")},
                                 {QStringLiteral("NomeDoPai"), campo(r, "NomeDoPai")}};
                 indice.insert(p.ColaboradorID, pessoas.size());
                 pessoas.push_back(std::move(p));
             });
    // People arrive batch by batch in whatever order the database answers, so the list is put in
    // name order here. The sort is stable: people with the same name keep the order in which they
    // were read.
    std::stable_sort(pessoas.begin(), pessoas.end(), [](const Pessoa& a, const Pessoa& b) {
        return relatoriospessoal::MenorNome(a.Basico.value(QStringLiteral("Nome")).toString(), b.Basico.value(QStringLiteral("Nome")).toString());
    });
    // Sorting has moved the people, so the positions noted while reading no longer hold. If key 7
    // was read first and key 3 second, and 3 sorts before 7, then 3 must now map to 0 and 7 to 1.
    // This has to be done before any use of de.
    indice.clear();
    QList<qint64> ids;
    for (size_t i = 0; i < pessoas.size(); ++i) {
        indice.insert(pessoas[i].ColaboradorID, i);
        ids << pessoas[i].ColaboradorID;
    }
    // Nobody of the company among the keys: there is nothing for the remaining statements to
    // complete.
    if (ids.isEmpty())
        return pessoas;
    // Finds the person a row belongs to. A key that is not in the index would give position 0, the
    // first person, so every statement whose rows come through here must filter on ids. The
    // reference stays valid because pessoas neither grows nor is reordered from here on.
    const auto de = [&](const QSqlRecord& r) -> Pessoa& { return pessoas[indice.value(chave(r))]; };

    // Teams: memberships and leaderships by team name, the last joined with " e ".
    {
        // Gathered per person first, since the text can only be built once all memberships and
        // leaderships of that person are known, and they come from two halves of a union.
        std::map<qint64, QList<EquipeDaPessoa>> equipes;
        porLotes(db,
                 QStringLiteral("select EM.ColaboradorID, E.EquipeID, E.Nome, 0 as Lider from EquipeMembro EM inner join Equipe E on E.EquipeID = EM.EquipeID "
                                "where E.EmpresaID = :EmpresaID and EM.ColaboradorID in (%1) union all "
                                "select E.ColaboradorID, E.EquipeID, E.Nome, 1 as Lider from Equipe E where E.EmpresaID = :EmpresaID and E.ColaboradorID in (%1)"),
                 ids, empresa, [&](const QSqlRecord& r) {
                     // Read by position: 1 is the team key, 2 its name, 3 the leader mark. As the
                     // halves are joined with "union all", someone who is both a member and the
                     // leader of one team contributes two entries.
                     equipes[chave(r)].append({r.value(1).toLongLong(), r.value(2).toString(), r.value(3).toInt() == 1});
                 });
        // The same word as the default set with the person, so the column reads alike whether the
        // text comes from here or no team row exists.
        OpcoesTextoEquipes opcoesTexto;
        opcoesTexto.SemEquipe = QStringLiteral("Nenhuma");
        for (auto& [id, lista] : equipes) {
            std::stable_sort(lista.begin(), lista.end(), [](const EquipeDaPessoa& a, const EquipeDaPessoa& b) { return relatoriospessoal::MenorNome(a.Nome, b.Nome); });
            // Replaces the default "Nenhuma". People without a team are not in the map and keep
            // it.
            pessoas[indice.value(id)].Basico.insert(QStringLiteral("Equipe"), TextoEquipes(lista, opcoesTexto));
        }
    }
    // Time in the company: since the admission of the open period.
    porLotes(db,
             QStringLiteral("select P.ColaboradorID, max(P.DataAdmissao) from ColaboradorAdmissaoRescisao P where P.EmpresaID = :EmpresaID "
                            "and P.DataRescisao is null and P.DataAdmissao is not null and P.ColaboradorID in (%1) group by P.ColaboradorID"),
             ids, empresa, [&](const QSqlRecord& r) {
                 // Where several periods are open, the latest admission counts, because the
                 // statement takes the maximum per person. Grouping per batch is enough, as a
                 // person's key is in one batch only. Someone without an open period gets no row
                 // and keeps the "-".
                 const QDate admissao = Database::toDate(r.value(1));
                 QString tempo = RetornaTempoDecorrido(admissao, true, true, false).trimmed();
                 // An empty text means that not even one month has gone by, and that is worded
                 // here instead of printing a blank.
                 if (tempo.isEmpty())
                     tempo = QStringLiteral("Menos de 1 Mês");
                 de(r).Basico.insert(QStringLiteral("TempoCasa"), tempo);
             });

    // One row of the document table feeds four cards at once, so it is read when at least one of
    // them is ticked. All four are then filled, and Relatorio decides by each option which of them
    // prints.
    if (o.Secundarios && (o.Identidade || o.Carteira || o.Habilitacao || o.OutrosDocumentos))
        porLotes(db,
                 QStringLiteral("select D.*, ER.Sigla as RGSigla, EC.Sigla as CTPSSigla, ECC.Sigla as CertidaoSigla, CC.Cidade as CertidaoCidade "
                                "from ColaboradorDocumento D left join Estado ER on ER.EstadoID = D.RGEmissaoEstadoID "
                                "left join Estado EC on EC.EstadoID = D.CTPSEstadoID left join Estado ECC on ECC.EstadoID = D.CertidaoCivilEstadoID "
                                "left join Cidade CC on CC.CidadeID = D.CertidaoCivilCidadeID where D.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) {
                     Pessoa& p = de(r);
                     // Identidade stands for all four cards, since they are filled together. Its
                     // map has keys even when every value is blank, so a first row without any
                     // numbers still counts as found and later rows of the same person are
                     // ignored.
                     if (!p.Identidade.isEmpty())
                         return;   // the first document row
                     const auto v = [&](const char* n) { return campo(r, n); };
                     p.Identidade = {{QStringLiteral("CPF"), v("CPF")}, {QStringLiteral("RG"), v("RGNumero")},
                                     {QStringLiteral("Orgao"), v("RGOrgaoExpedidor")}, {QStringLiteral("UF"), v("RGSigla")},
                                     {QStringLiteral("Emissao"), dataTexto(v("RGEmissao"))}};
                     // "Outro" is put together only when the further document has a type: type CI
                     // with number 123 gives "CI: 123   Data Cadastro: " and the date. Without a
                     // type it stays empty, and the card then leaves out the "Documento:" label
                     // too.
                     p.Carteira = {{QStringLiteral("Numero"), v("CTPSNumero")}, {QStringLiteral("Serie"), v("CTPSSerie")},
                                   {QStringLiteral("Digito"), v("CTPSDigito")}, {QStringLiteral("UF"), v("CTPSSigla")},
                                   {QStringLiteral("PIS"), v("PISnumero")}, {QStringLiteral("Emissao"), dataTexto(v("CTPSEmissao"))},
                                   {QStringLiteral("DataCadastro"), dataTexto(v("PISDataCadastro"))},
                                   // The further document (CI, PASEP or SUS): "Tipo: Numero", and its date.
                                   {QStringLiteral("Outro"), v("Tipo").toString().isEmpty() ? QString()
                                                                : v("Tipo").toString() + QStringLiteral(": ") + v("Numero").toString()
                                                                      + QStringLiteral("   Data Cadastro: ") + dataTexto(v("DataCadastro"))},
                                   {QStringLiteral("CartaoPonto"), v("CartaoPonto")}, {QStringLiteral("CartaoAssistenciaMedica"), v("CartaoAssistenciaMedica")},
                                   {QStringLiteral("CartaoValeTransporte"), v("CartaoValeTransporte")}, {QStringLiteral("CartaoFarmacia"), v("CartaoFarmacia")},
                                   {QStringLiteral("CartaoCondominio"), v("CartaoCondominio")}, {QStringLiteral("CartaoValeRefeicao"), v("CartaoValeRefeicao")}};
                     p.Habilitacao = {{QStringLiteral("Numero"), v("CNHNumero")}, {QStringLiteral("Categoria"), v("CNHCategoria")},
                                      {QStringLiteral("Validade"), dataTexto(v("CNHValidade"))}, {QStringLiteral("Emissao"), dataTexto(v("CNHEmissao"))}};
                     p.OutrosDocumentos = {{QStringLiteral("Tipo"), v("CertidaoCivilTipo")}, {QStringLiteral("Data"), dataTexto(v("CertidaoCivilData"))},
                                           {QStringLiteral("Numero"), v("CertidaoCivilNum")}, {QStringLiteral("UF"), v("CertidaoSigla")},
                                           {QStringLiteral("Cidade"), v("CertidaoCidade")}, {QStringLiteral("Livro"), v("CertidaoCivilLivro")},
                                           {QStringLiteral("FLS"), v("CertidaoCivilFLS")}, {QStringLiteral("Cartorio"), v("CertidaoCivilCartorio")},
                                           {QStringLiteral("Militar"), v("DocumentoMilitar")}};
                 });
    if (o.Secundarios && o.Dependentes)
        porLotes(db, QStringLiteral("select ColaboradorID, Nome, Parentesco, CPF, Celular, Sexo, TelefoneFixo, DataNascimento, Observacoes "
                                    "from ColaboradorDependente where ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) {
                     // Starts from all the columns as read, then adds the age and puts the trimmed
                     // note in place, so that a note of blanks prints no "Observações:" line. A
                     // dependant without a birth date gets an empty age, not 0.
                     QVariantMap m = mapa(r);
                     const QDate n = Database::toDate(campo(r, "DataNascimento"));
                     m.insert(QStringLiteral("Idade"), n.isValid() ? QString::number(RetornaAnosEntreDatas(n, Hoje)) + QStringLiteral(" Ano(s)") : QString());
                     m.insert(QStringLiteral("Observacoes"), campo(r, "Observacoes").toString().trimmed());
                     de(r).Dependentes << m;
                 });
    // Knowledge and skills share one table and differ only by Tipo, so a single statement serves
    // both options and the rows are split as they arrive.
    if (o.CHA && ((o.Genericos) || o.Habilidades)) {
        porLotes(db, QStringLiteral("select G.ColaboradorID, G.ColaboradorCHAGenericoID, GC.Descricao, GC.Tipo from ColaboradorCHAGenerico G "
                                    "inner join GenericoCHA GC on GC.GenericoCHAID = G.GenericoCHAID where G.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) {
                     // The row's own key travels with the description: the nested table uses it to
                     // find the specialist items that belong to this generic one.
                     const QVariantMap m{{QStringLiteral("ColaboradorCHAGenericoID"), r.value(1)}, {QStringLiteral("Descricao"), r.value(2)}};
                     // A row goes to a list only when its type matches and that option is ticked.
                     // A "C" row with Genericos off fails the second test as well and is dropped,
                     // as is a row of another type.
                     if (r.value(3).toString() == QLatin1String("C") && o.Genericos)
                         de(r).Conhecimentos << m;
                     else if (r.value(3).toString() == QLatin1String("H") && o.Habilidades)
                         de(r).Habilidades << m;
                 });
        // Specialist items print only beneath a generic one, so they are read only when both are
        // ticked. They are grouped by the key of the generic row, not by its description, which
        // keeps two rows with equal text apart.
        if (o.Genericos && o.Especialistas)
            porLotes(db, QStringLiteral("select G.ColaboradorID, E.ColaboradorCHAGenericoID, EC.Descricao from ColaboradorCHAEspecialista E "
                                        "inner join ColaboradorCHAGenerico G on G.ColaboradorCHAGenericoID = E.ColaboradorCHAGenericoID "
                                        "inner join EspecialistaCHA EC on EC.EspecialistaCHAID = E.EspecialistaCHAID where G.ColaboradorID in (%1)"),
                     ids, {}, [&](const QSqlRecord& r) { de(r).Especialistas[r.value(1).toLongLong()] << QVariantMap{{QStringLiteral("Descricao"), r.value(2)}}; });
    }
    if (o.Financeiro && o.AdmissaoRescisao)
        porLotes(db, QStringLiteral("select ColaboradorID, DataAdmissao, DataRescisao, Salario, Tipo from ColaboradorAdmissaoRescisao "
                                    "where EmpresaID = :EmpresaID and ColaboradorID in (%1)"),
                 ids, empresa, [&](const QSqlRecord& r) {
                     // Every period of the company is listed, open or closed. Ordem keeps the raw
                     // termination date for sorting, since the printed text is day first and may
                     // be "-". Tipo "M" prints as "Mensalista"; anything else, null included,
                     // prints as "Horista".
                     de(r) .Admissoes << QVariantMap{{QStringLiteral("DataAdmissao"), dataOuTraco(campo(r, "DataAdmissao"))},
                                                     {QStringLiteral("calcData"), dataOuTraco(campo(r, "DataRescisao"))},
                                                     {QStringLiteral("Ordem"), campo(r, "DataRescisao")},
                                                     {QStringLiteral("calcSalario"), reais(campo(r, "Salario"))},
                                                     {QStringLiteral("TipoS"), campo(r, "Tipo").toString() == QLatin1String("M") ? QStringLiteral("Mensalista") : QStringLiteral("Horista")}};
                 });
    if (o.Financeiro && o.Beneficios)
        porLotes(db, QStringLiteral("select CB.ColaboradorID, CB.ColaboradorBeneficioID, B.Nome as Beneficio, BT.Titulo as Tipo, CB.Desconto, CB.CustoEmpresa, "
                                    "CB.AgregarSalario, CB.ValorDesconto from ColaboradorBeneficio CB inner join Beneficio B on B.BeneficioID = CB.BeneficioID "
                                    "inner join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID where CB.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) {
                     // Percentage and fixed value are two separate discounts, and either one shows
                     // "-" when it is zero or less. With no percentage and a value of 50, the
                     // columns show "-" and the value in reais.
                     const Money pct = DinheiroDe(campo(r, "Desconto")), valor = DinheiroDe(campo(r, "ValorDesconto"));
                     const qint64 id = campo(r, "ColaboradorBeneficioID").toLongLong();
                     // The total comes from the caller's function, called with the key of this
                     // benefit, when one was given. Otherwise it is the fixed value alone, without
                     // the percentage, and a zero then prints as an amount and not as "-".
                     de(r).Beneficios << QVariantMap{{QStringLiteral("Beneficio"), campo(r, "Beneficio")},
                                                     {QStringLiteral("Tipo"), campo(r, "Tipo")},
                                                     {QStringLiteral("calcCustoEmpresa"), reais(campo(r, "CustoEmpresa"))},
                                                     {QStringLiteral("calcDesconto"), pct > Money() ? pct.format() + QStringLiteral(" %") : QStringLiteral("-")},
                                                     {QStringLiteral("calcValorDesconto"), valor > Money() ? QStringLiteral("R$ ") + valor.format() : QStringLiteral("-")},
                                                     {QStringLiteral("calcValorTotalDesconto"), desconto ? desconto(id) : QStringLiteral("R$ ") + valor.format()},
                                                     {QStringLiteral("AgregarSalario"), simNao(campo(r, "AgregarSalario"))}};
                 });
    // The inner join on the period together with the null termination keeps only the raises of the
    // open period; those of earlier, closed periods do not print. The titles are left joins so
    // that a raise without a job or plan change still shows.
    if (o.Financeiro && o.Reajuste)
        porLotes(db, QStringLiteral("select R.ColaboradorID, R.DataReajuste, R.SalarioAnterior, R.PorcentReajuste, R.SalarioPosterior, R.Motivo, "
                                    "TD.Titulo as CargoAntes, TP.Titulo as CargoDepois, PD.Titulo as PlanoAntes, PP.Titulo as PlanoDepois "
                                    "from ColaboradorReajuste R inner join ColaboradorAdmissaoRescisao P on P.ColaboradorAdmissaoRescisaoID = R.ColaboradorAdmissaoRescisaoID "
                                    "left join Titulo TD on TD.TituloID = R.TituloIDDe left join Titulo TP on TP.TituloID = R.TituloIDPara "
                                    "left join TituloPlanoCarreira PD on PD.TituloPlanoCarreiraID = R.TituloPlanoCarreiraIDDe "
                                    "left join TituloPlanoCarreira PP on PP.TituloPlanoCarreiraID = R.TituloPlanoCarreiraIDPara "
                                    "where P.DataRescisao is null and P.EmpresaID = :EmpresaID and R.ColaboradorID in (%1)"),
                 ids, empresa, [&](const QSqlRecord& r) {
                     // Motivo is a one-letter code: "D" and "M" have their own words and every
                     // other value, null included, prints as "Outros".
                     const QString motivo = campo(r, "Motivo").toString();
                     // Null means that the join found no title. A title that exists but is empty
                     // stays empty.
                     const auto nenhum = [](const QVariant& v) { return v.isNull() ? QStringLiteral("Nenhum") : v.toString(); };
                     de(r).Reajustes << QVariantMap{{QStringLiteral("Ordem"), campo(r, "DataReajuste")},
                                                    {QStringLiteral("DataReajuste"), dataOuTraco(campo(r, "DataReajuste"))},
                                                    {QStringLiteral("calcSalarioAntes"), reais(campo(r, "SalarioAnterior"))},
                                                    {QStringLiteral("calcPorcentagem"), DinheiroDe(campo(r, "PorcentReajuste")).format() + QStringLiteral(" %")},
                                                    {QStringLiteral("calcSalarioDepois"), reais(campo(r, "SalarioPosterior"))},
                                                    {QStringLiteral("MotivoR"), motivo == QLatin1String("D")   ? QStringLiteral("Dissídio")
                                                                                : motivo == QLatin1String("M") ? QStringLiteral("Meritísmo")
                                                                                                               : QStringLiteral("Outros")},
                                                    {QStringLiteral("CargoAntes"), nenhum(campo(r, "CargoAntes"))},
                                                    {QStringLiteral("CargoDepois"), nenhum(campo(r, "CargoDepois"))},
                                                    {QStringLiteral("PlanoAntes"), nenhum(campo(r, "PlanoAntes"))},
                                                    {QStringLiteral("PlanoDepois"), nenhum(campo(r, "PlanoDepois"))}};
                 });
    if (o.Financeiro && o.Ferias)
        porLotes(db, QStringLiteral("select ColaboradorID, DataSistema, DataPrevista, DataSaida, DataRetorno from ColaboradorFerias where ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) {
                     // Sorted by the planned date. The dates are turned into text here, so the raw
                     // one has to be carried along as Ordem.
                     de(r).Ferias << QVariantMap{{QStringLiteral("Ordem"), campo(r, "DataPrevista")},
                                                 {QStringLiteral("calcSistema"), dataOuTraco(campo(r, "DataSistema"))},
                                                 {QStringLiteral("calcPrevista"), dataOuTraco(campo(r, "DataPrevista"))},
                                                 {QStringLiteral("calcSaida"), dataOuTraco(campo(r, "DataSaida"))},
                                                 {QStringLiteral("calcRetorno"), dataOuTraco(campo(r, "DataRetorno"))}};
                 });
    if (o.Financeiro && o.Ocorrencias)
        porLotes(db, QStringLiteral("select CO.ColaboradorID, CO.Ocorrencia, COT.Tipo as TipoOcorrencia, CO.DataOcorrencia, CO.DataAviso, CO.Validado, "
                                    "CO.AviseMe, CO.EmailAviso, U.Nome as Usuario from ColaboradorOcorrencia CO "
                                    "inner join ColaboradorOcorrenciaTipo COT on COT.ColaboradorOcorrenciaTipoID = CO.ColaboradorOcorrenciaTipoID "
                                    "left join Usuario U on U.UsuarioID = CO.UsuarioID where CO.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) {
                     // AviseMe is stored twice: as "Aviso" in words for the column, and as a true
                     // or false value that decides whether the alert line under the row prints.
                     de(r).Ocorrencias << QVariantMap{{QStringLiteral("Ocorrencia"), campo(r, "Ocorrencia")},
                                                      {QStringLiteral("TipoOcorrencia"), campo(r, "TipoOcorrencia")},
                                                      {QStringLiteral("DataOcorrencia"), dataTexto(campo(r, "DataOcorrencia"))},
                                                      {QStringLiteral("Usuario"), campo(r, "Usuario")},
                                                      {QStringLiteral("Validado"), simNao(campo(r, "Validado"))},
                                                      {QStringLiteral("Aviso"), simNao(campo(r, "AviseMe"))},
                                                      {QStringLiteral("AviseMe"), campo(r, "AviseMe").toBool()},
                                                      {QStringLiteral("DataAviso"), dataTexto(campo(r, "DataAviso"))},
                                                      {QStringLiteral("EmailAviso"), campo(r, "EmailAviso")}};
                 });
    if (o.Outros && o.Cursos)
        porLotes(db, QStringLiteral("select CC.ColaboradorID, CC.Titulo, C.Titulo as Tipo, CC.CargaHoraria, CC.Situacao, CC.Obs from ColaboradorCursos CC "
                                    "left join Categoria C on C.CategoriaID = CC.CategoriaID where CC.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) {
                     QVariantMap m = mapa(r);
                     m.insert(QStringLiteral("Obs"), campo(r, "Obs").toString().trimmed());
                     // A null workload prints as a blank and not as 0. Going through a double
                     // drops trailing zeros, so 40.00 prints as "40" and 7.50 as "7.5".
                     m.insert(QStringLiteral("CargaHoraria"), campo(r, "CargaHoraria").isNull() ? QString() : QString::number(campo(r, "CargaHoraria").toDouble()));
                     de(r).Cursos << m;
                 });
    if (o.Outros && o.Mapeamentos) {
        // Counts the files of each mapping by type. It must be filled before the next statement
        // runs, because that callback turns the counts into "Sim" or "Não".
        QHash<qint64, QHash<QString, int>> arquivos;
        porLotes(db, QStringLiteral("select A.HistoricoAPRID, A.Tipo from HistoricoAprArquivo A inner join HistoricoAPR H on H.HistoricoAPRID = A.HistoricoAPRID "
                                    "where H.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) { ++arquivos[r.value(0).toLongLong()][r.value(1).toString()]; });
        porLotes(db, QStringLiteral("select H.ColaboradorID, H.HistoricoAPRID, H.RealizadoEm from HistoricoAPR H where H.ColaboradorID in (%1)"), ids, {},
                 [&](const QSqlRecord& r) {
                     const QDate d = Database::toDate(r.value(2));
                     // A mapping without files gets an empty entry here, which makes every type
                     // below answer "Não".
                     const auto& n = arquivos[r.value(1).toLongLong()];
                     // The types are compared as stored text, accents included, so the literal is
                     // read as UTF-8; read as Latin-1, the accented ones would not match.
                     const auto tem = [&](const char* tipo) { return n.value(QString::fromUtf8(tipo)) > 0 ? QStringLiteral("Sim") : QStringLiteral("Não"); };
                     // GF and GC are the field names for the types that begin with NF and NC; the
                     // table in Relatorio prints them under the heads NF and NC. A mapping without
                     // a date keeps its row, with "-" in place of the day.
                     de(r).Mapeamentos << QVariantMap{{QStringLiteral("Ordem"), d},
                                                      {QStringLiteral("Mapeado"), d.isValid() ? QStringLiteral("Mapeado em ") + QString::number(d.day()) + QStringLiteral(" de ")
                                                                                                    + RetornaNomeMes(d.month()) + QStringLiteral(" de ") + QString::number(d.year())
                                                                                              : QStringLiteral("Mapeado em -")},
                                                      {QStringLiteral("RC"), tem("RC - Resumo Comportamental")},
                                                      {QStringLiteral("TC"), tem("TC - Tendência Comportamental")},
                                                      {QStringLiteral("GF"), tem("NF - Nexum Flex")},
                                                      {QStringLiteral("GC"), tem("NC - Nexum Competências")},
                                                      {QStringLiteral("EN"), tem("EN - Empreendedor Néxico")}};
                 });
    }
    if (o.Outros && o.Ocupacao) {
        // The areas keep their key because the functions read next are grouped by it. A function
        // whose area is not among the person's areas is loaded but has no row to print under.
        porLotes(db, QStringLiteral("select CA.ColaboradorID, AA.AreaAtividadeID, AA.Area from ColaboradorArea CA inner join AreaAtividade AA "
                                    "on AA.AreaAtividadeID = CA.AreaAtividadeID where CA.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) { de(r).Ocupacao << QVariantMap{{QStringLiteral("AreaAtividadeID"), r.value(1)}, {QStringLiteral("Area"), r.value(2)}}; });
        porLotes(db, QStringLiteral("select CA.ColaboradorID, CA.AreaAtividadeID, A.Atividade from ColaboradorAtividade CA inner join Atividade A "
                                    "on A.AtividadeID = CA.AtividadeID where CA.ColaboradorID in (%1)"),
                 ids, {}, [&](const QSqlRecord& r) { de(r).Funcoes[r.value(1).toLongLong()] << QVariantMap{{QStringLiteral("Atividade"), r.value(2)}}; });
    }
    // The workplace must belong to the company, since the person's row alone does not say under
    // which company it was recorded.
    if (o.Outros && o.LocalTrabalho)
        porLotes(db, QStringLiteral("select CLT.ColaboradorID, LT.Titulo, CLT.DataInicio, CLT.DataTermino, CLT.Obs from ColaboradorLocalTrabalho CLT "
                                    "inner join LocalTrabalho LT on LT.LocalTrabalhoID = CLT.LocalTrabalhoID where LT.EmpresaID = :EmpresaID and CLT.ColaboradorID in (%1)"),
                 ids, empresa, [&](const QSqlRecord& r) {
                     de(r).Locais << QVariantMap{{QStringLiteral("Ordem"), campo(r, "DataInicio")},
                                                 {QStringLiteral("Titulo"), campo(r, "Titulo")},
                                                 {QStringLiteral("DataInicio"), dataTexto(campo(r, "DataInicio"))},
                                                 {QStringLiteral("calcTermino"), dataOuTraco(campo(r, "DataTermino"))},
                                                 {QStringLiteral("Obs"), campo(r, "Obs").toString().trimmed()}};
                 });

    // Each table in the order the statement reads it.
    const auto porTexto = [](const QString& f) {
        // The field name is captured by value: the comparator is used after this call has
        // returned, when a reference to the argument could already be dangling.
        return [f](const QVariantMap& a, const QVariantMap& b) { return relatoriospessoal::MenorNome(a.value(f).toString(), b.value(f).toString()); };
    };
    // Ascending by the raw date in Ordem, with undated rows first: none, March, May. Two undated
    // rows compare as equal, which keeps this a valid ordering for the sort and leaves them as
    // read.
    const auto porData = [](const QVariantMap& a, const QVariantMap& b) {
        const QDate x = Database::toDate(a.value(QStringLiteral("Ordem"))), y = Database::toDate(b.value(QStringLiteral("Ordem")));
        if (x.isValid() != y.isValid())
            return !x.isValid();
        return x < y;
    };
    // The sorts run once all batches are in. They are stable, so rows that tie, such as two
    // benefits of one type, stay in the order in which the database gave them. A list that was not
    // loaded is empty and costs nothing.
    for (Pessoa& p : pessoas) {
        std::stable_sort(p.Dependentes.begin(), p.Dependentes.end(), porTexto(QStringLiteral("Nome")));
        std::stable_sort(p.Conhecimentos.begin(), p.Conhecimentos.end(), porTexto(QStringLiteral("Descricao")));
        std::stable_sort(p.Habilidades.begin(), p.Habilidades.end(), porTexto(QStringLiteral("Descricao")));
        // Only the lists inside the map are sorted. The order of the map's keys does not show,
        // because the nested table fetches one list by its key.
        for (auto& [k, v] : p.Especialistas)
            std::stable_sort(v.begin(), v.end(), porTexto(QStringLiteral("Descricao")));
        std::stable_sort(p.Cursos.begin(), p.Cursos.end(), porTexto(QStringLiteral("Titulo")));
        std::stable_sort(p.Ocupacao.begin(), p.Ocupacao.end(), porTexto(QStringLiteral("Area")));
        for (auto& [k, v] : p.Funcoes)
            std::stable_sort(v.begin(), v.end(), porTexto(QStringLiteral("Atividade")));
        std::stable_sort(p.Ocorrencias.begin(), p.Ocorrencias.end(), porTexto(QStringLiteral("Ocorrencia")));
        std::stable_sort(p.Beneficios.begin(), p.Beneficios.end(), porTexto(QStringLiteral("Tipo")));
        std::stable_sort(p.Mapeamentos.begin(), p.Mapeamentos.end(), porData);
        std::stable_sort(p.Ferias.begin(), p.Ferias.end(), porData);
        std::stable_sort(p.Reajustes.begin(), p.Reajustes.end(), porData);
        std::stable_sort(p.Locais.begin(), p.Locais.end(), porData);
        // The open period first, then the latest termination.
        std::stable_sort(p.Admissoes.begin(), p.Admissoes.end(), [](const QVariantMap& a, const QVariantMap& b) {
            // Here Ordem is the termination date, and its absence means that the period is still
            // open. Periods that ended in March and in May plus an open one come out as open, May,
            // March. That is the reverse of porData for dated rows, so that comparator cannot be
            // used.
            const QDate x = Database::toDate(a.value(QStringLiteral("Ordem"))), y = Database::toDate(b.value(QStringLiteral("Ordem")));
            if (x.isValid() != y.isValid())
                return !x.isValid();
            return x > y;
        });
    }
    return pessoas;
}

// ---- The printout ------------------------------------------------------------------------

namespace {


// Owns what the sections point at: the body reads fonte through a raw pointer and every row
// function holds a pointer to pessoas. Both must live as long as the report, which is printed
// after Relatorio has returned, and the object must stay at one address.
struct RelatorioExtrato : BandReport {
    std::unique_ptr<RowList> fonte;
    std::vector<Pessoa> pessoas;
};

using Tabela = std::function<QList<QVariantMap>(const Pessoa&, const Context&)>;

// The person of the row being printed.
const Pessoa& pessoaDe(const std::vector<Pessoa>& ps, const Context& c)
{
    // Indice is the position that Relatorio puts in each body row. Nested tables ask for it as
    // well, so it is read from the context and not from their own row. The value is held between 0
    // and the last person, which needs a list with at least one person.
    return ps[size_t(qBound(0, c.value(QStringLiteral("Indice")).toInt(), int(ps.size()) - 1))];
}

// A person may have nothing for a table. That case gets a list without rows, so fromMaps is called
// only with at least one map.
std::unique_ptr<RowSource> linhas(const QList<QVariantMap>& m)
{
    if (m.isEmpty())
        return std::make_unique<RowList>();
    return RowList::fromMaps(m);
}

// A section over the rows of each person; table heads repeated on each new page.
Section& secao(std::vector<Section>& pai, const std::vector<Pessoa>* ps, Tabela tabela)
{
    // Adding to the vector may move the sections already in it, so the returned reference holds
    // only until the next section is added to the same parent. Finish setting up a section, nested
    // tables included, before starting its neighbour.
    pai.emplace_back();
    Section& s = pai.back();
    // Nothing is read from the person now; the function runs at print time, once for each parent
    // row. It copies the table function and keeps only the pointer to the people, which the report
    // owns.
    s.rows = [ps, tabela](const Context& c) { return linhas(tabela(pessoaDe(*ps, c), c)); };
    return s;
}

// The title of a part of the statement, with a rule under it.
void titulo(Band& b, const QString& texto, const Font& fonte, double w)
{
    // Sets the height instead of adding to it, so it has to be called before anything else is
    // placed on the band. At size 12 the band is 0.9 high, with the text 0.65 high and the rule at
    // 0.85; a smaller font gives 0.75, 0.5 and 0.70 with a thinner rule.
    b.height = fonte.size >= 12 ? 0.9 : 0.75;
    b.text({0, 0.15, w, b.height - 0.25}, texto, TextStyle(fonte));
    b.line({0, b.height - 0.05}, {w, b.height - 0.05}, fonte.size >= 12 ? 1.0 : 0.5);
}

// A group title ("Dados Pessoais", ...) printed once per person when its group is ticked.
void grupo(std::vector<Section>& pai, const std::vector<Pessoa>* ps, const QString& texto, double w)
{
    // One dummy row per person makes the detail band print exactly once for each of them. The
    // field "x" is not shown. The heading does not depend on the sections after it, so it prints
    // even when none of them has rows.
    Section& s = secao(pai, ps, [](const Pessoa&, const Context&) { return QList<QVariantMap>{QVariantMap{{QStringLiteral("x"), 1}}}; });
    titulo(s.detail, texto, arialBold(12), w);
    s.detail.height += 0.1;
}

// The last member has a default, so most lists name just the label and the field.
struct Par {
    QString rotulo;
    QString campo;
    bool soComValor = false;   // the line prints only when the value is not empty
};

// A single-row section: its title and label/value pairs two per line (a pair alone on its
// line when it is wide).
void ficha(std::vector<Section>& pai, const std::vector<Pessoa>* ps, const QString& texto, std::function<QVariantMap(const Pessoa&)> dados,
           const QList<Par>& pares, double w, bool largas = false)
{
    // An empty map gives no row, which is the case of someone without a document record. A map
    // with keys but blank values still gives its row, with the labels and nothing beside them.
    Section& s = secao(pai, ps, [dados](const Pessoa& p, const Context&) {
        const QVariantMap m = dados(p);
        return m.isEmpty() ? QList<QVariantMap>{} : QList<QVariantMap>{m};
    });
    titulo(s.title, texto, arialBold(10), w);
    const int porLinha = largas ? 1 : 2;
    // With a width of 18 and two pairs a line, each pair takes 9: the label 3.6, then a field of
    // 5.2, with 0.2 left free before the next pair.
    const double lPar = w / porLinha, lRotulo = 3.6;
    double y = 0.05;
    for (int i = 0; i < pares.size(); ++i) {
        const Par& p = pares[i];
        const double x = (i % porLinha) * lPar;
        s.detail.text({x, y, lRotulo, 0.42}, p.rotulo, TextStyle(arialBold(8)));
        // onlyIf applies to the item placed just before it, here the label, so nothing may come
        // between the two calls. The field needs no condition, as an empty value prints nothing.
        // The place of the pair stays reserved.
        if (p.soComValor) {
            // Copied because the condition runs at print time, long after the list of pairs is
            // gone.
            const QString c = p.campo;
            s.detail.onlyIf([c](const Context& ctx) { return !ctx.text(c).trimmed().isEmpty(); });
        }
        s.detail.field({x + lRotulo, y, lPar - lRotulo - 0.2, 0.42}, p.campo, TextStyle(arial(8)));
        // Moves down after the last pair of a line, and also after the very last pair when it
        // stands alone. Five pairs make three lines: y goes from 0.05 to 1.40 and the band ends up
        // 1.55 high.
        if (i % porLinha == porLinha - 1 || i == pares.size() - 1)
            y += 0.45;
    }
    s.detail.height = y + 0.15;
}

// Widths are in the same measure as the body width. Nothing checks their sum, so a list must add
// up to the width less the left offset; the callers do this by giving one column what the others
// leave.
struct Coluna {
    QString titulo;
    double largura;
    QString campo;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// A table section: its title, heads repeated on each page, a row per item.
Section& tabela(std::vector<Section>& pai, const std::vector<Pessoa>* ps, const QString& texto, Tabela dados, const QList<Coluna>& colunas,
                double w, double x0 = 0)
{
    Section& s = secao(pai, ps, std::move(dados));
    // Nested tables pass an empty text and so have column heads but no title of their own.
    if (!texto.isEmpty())
        titulo(s.title, texto, arialBold(10), w);
    s.columnHeader.height = 0.5;
    s.detail.height = 0.45;
    // Head and field share the same x, width and alignment, so they stay in line; 0.15 is left
    // free at the right of each column. A table that starts at 0.8 with a single column of w - 0.8
    // ends at the same right edge as its parent.
    double x = x0;
    for (const Coluna& c : colunas) {
        s.columnHeader.text({x, 0.05, c.largura - 0.15, 0.4}, c.titulo, TextStyle(arialBold(8), c.align));
        s.detail.field({x, 0.02, c.largura - 0.15, 0.4}, c.campo, TextStyle(arial(8), c.align));
        x += c.largura;
    }
    s.columnHeader.line({x0, 0.48}, {w, 0.48}, 0.3);
    return s;
}

// A line under a row that prints only when its value is not empty ("Observações:").
void linhaExtra(Band& b, const QString& rotulo, const QString& campo, double w, double x = 0.3)
{
    // The line goes at the present bottom of the band, so call this only after the height of the
    // row is set; tabela has done so when it returns. With the default offset the label starts at
    // 0.3 and the text at 2.7, running to the right edge.
    const double y = b.height;
    b.text({x, y, 2.4, 0.42}, rotulo, TextStyle(arialBold(8)));
    // The condition is given twice, after the label and after the value, because each call covers
    // only the item placed just before it.
    b.onlyIf([campo](const Context& c) { return !c.text(campo).trimmed().isEmpty(); });
    b.field({x + 2.4, y, w - x - 2.4, 0.42}, campo, TextStyle(arial(8), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));
    b.onlyIf([campo](const Context& c) { return !c.text(campo).trimmed().isEmpty(); });
    b.height += 0.45;
}

} // namespace

// Only describes the layout and reads nothing from the database. People print in the order given,
// each as one body row with the ticked sections as its children, in the order in which they are
// added here. Options must match those used to load the people, since unloaded parts simply have
// no rows.
std::unique_ptr<platform::report::Report> Relatorio(const std::vector<Pessoa>& pessoas, const Opcoes& o, const QImage& logo)
{
    auto r = std::make_unique<RelatorioExtrato>();
    r->title = QStringLiteral("Extrato Colaborador");
    r->pessoas = pessoas;
    // Points at the report's own copy and not at the parameter: the row functions run while
    // printing, when the caller's vector may be gone.
    const std::vector<Pessoa>* ps = &r->pessoas;
    // Every position and column below is derived from this width, and several tables give one
    // column what remains after fixed widths, so a much narrower body would leave that column
    // nothing.
    const double w = r->bodyWidth();
    r->pageHeader = relatoriospessoal::Cabecalho(logo, r->title, w);
    r->pageFooter = BandReport::standardFooter(w);

    // The values go in by position and must follow the column names given to fonte: Indice, the
    // ten basic values, then the photo. The names differ on the two sides, with Cargo becoming
    // icalcCargo for instance, so a new value needs its place in both lists.
    QList<QVariantList> linhasPessoas;
    for (size_t i = 0; i < pessoas.size(); ++i) {
        const Pessoa& p = pessoas[i];
        QVariantList l{int(i)};
        for (const char* f : {"Nome", "Idade", "Apelido", "Tipo", "EstadoCivil", "Cargo", "Plano", "Filial", "Equipe", "TempoCasa"})
            l << p.Basico.value(QString::fromLatin1(f));
        l << p.Foto;
        linhasPessoas << l;
    }
    r->fonte = std::make_unique<RowList>(QStringList{QStringLiteral("Indice"), QStringLiteral("Nome"), QStringLiteral("Idade"), QStringLiteral("Apelido"),
                                                     QStringLiteral("Tipo"), QStringLiteral("EstadoCivil"), QStringLiteral("icalcCargo"),
                                                     QStringLiteral("icalcPlano"), QStringLiteral("icalcFilial"), QStringLiteral("icalcEquipe"),
                                                     QStringLiteral("icalcTempoCasa"), QStringLiteral("icalcFoto")},
                                         linhasPessoas);
    Section& body = r->body;
    // The body borrows the list that the report owns, so fonte must not be replaced after this.
    body.source = r->fonte.get();
    body.newPagePerRow = o.UmPorFolha;

    // "Dados Básicos": the photo on the right, the pairs on the left.
    Band& b = body.detail;
    // Leaves the band 0.9 high, which puts the first line of data at 1.0.
    titulo(b, QStringLiteral("Dados Básicos"), arialBold(12), w);
    const double y0 = b.height + 0.1;
    // Without the photo its column is given up and the text takes the room: for a width of 19 the
    // text gets 16.1 with a photo and 18.7 without.
    const double lFoto = o.Foto ? 2.6 : 0.0;
    const double lTexto = w - lFoto - 0.3;
    // Order matters here: the first and last entries take a whole line and those between are set
    // two by two. The total must stay even, or the last entry before the teams would stand alone
    // on the left and the teams would be printed over it.
    const QList<std::pair<QString, QString>> basicos = {
        {QStringLiteral("Nome:"), QStringLiteral("Nome")},           {QStringLiteral("Tempo de Casa:"), QStringLiteral("icalcTempoCasa")},
        {QStringLiteral("Tipo:"), QStringLiteral("Tipo")},           {QStringLiteral("Idade:"), QStringLiteral("Idade")},
        {QStringLiteral("Apelido:"), QStringLiteral("Apelido")},     {QStringLiteral("Estado Cívil:"), QStringLiteral("EstadoCivil")},
        {QStringLiteral("Cargo:"), QStringLiteral("icalcCargo")},    {QStringLiteral("Plano de Carreira:"), QStringLiteral("icalcPlano")},
        {QStringLiteral("Filial:"), QStringLiteral("icalcFilial")},  {QStringLiteral("Equipe(s):"), QStringLiteral("icalcEquipe")}};
    double y = y0;
    for (int i = 0; i < basicos.size(); ++i) {
        const bool largo = i == 0 || i == basicos.size() - 1;   // the name and the teams take the whole line
        // Between the two full lines, odd positions go left and even ones right: entry 1 at 0,
        // entry 2 at half the text width.
        const double x = largo ? 0 : (i % 2 == 1 ? 0 : lTexto / 2);
        const double l = largo ? lTexto : lTexto / 2;
        b.text({x, y, 3.0, 0.42}, basicos[i].first, TextStyle(arialBold(8)));
        // The teams may run to a long list, so that field wraps from the top; the others stay on a
        // single line.
        b.field({x + 3.0, y, l - 3.2, 0.42}, basicos[i].second,
                i == basicos.size() - 1 ? TextStyle(arial(8), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap) : TextStyle(arial(8)));
        // Moves down only when a line is complete, after a full-width entry or the right-hand one.
        // The ten entries make six lines, so y ends at 3.7.
        if (largo || x > 0)
            y += 0.45;
    }
    if (o.Foto)
        b.image({w - lFoto, y0, lFoto, 3.0}, [](const Context& c) { return c.value(QStringLiteral("icalcFoto")).value<QImage>(); });
    // The band must hold the taller of text and photo. With a photo that is 4.1, giving 4.3 in
    // all; without one the text decides and the height is 3.9.
    b.height = std::max(y, o.Foto ? y0 + 3.1 : 0.0) + 0.2;

    // A reference to the vector itself, so it stays good as sections are added, unlike the
    // references to single sections.
    auto& filhos = body.children;
    // The heading depends on the group option alone; each card below has its own. The data of
    // these cards are loaded for everyone, so the options act only here.
    if (o.Pessoais) {
        grupo(filhos, ps, QStringLiteral("Dados Pessoais"), w);
        if (o.Endereco)
            ficha(filhos, ps, QStringLiteral("Endereço"), [](const Pessoa& p) { return p.Endereco; },
                  {{QStringLiteral("Rua:"), QStringLiteral("Endereco")}, {QStringLiteral("Número:"), QStringLiteral("Numero")},
                   {QStringLiteral("Bairro:"), QStringLiteral("Bairro")}, {QStringLiteral("Cidade:"), QStringLiteral("Cidade")},
                   {QStringLiteral("Estado:"), QStringLiteral("Estado")}, {QStringLiteral("CEP:"), QStringLiteral("CEP")},
                   {QStringLiteral("Complemento:"), QStringLiteral("Complemento")},
                   {QStringLiteral("Observações:"), QStringLiteral("EnderecoObservacao"), true}},
                  w);
        if (o.Contato)
            ficha(filhos, ps, QStringLiteral("Contato"), [](const Pessoa& p) { return p.Contato; },
                  {{QStringLiteral("Telefone Residencial:"), QStringLiteral("Telefone")}, {QStringLiteral("Celular:"), QStringLiteral("Celular")},
                   {QStringLiteral("Celular Alternativo:"), QStringLiteral("CelularAlternativo")}, {QStringLiteral("E-mail Empresarial:"), QStringLiteral("Email")},
                   {QStringLiteral("E-mail Pessoal:"), QStringLiteral("EmailPessoal")}},
                  w);
        // The note has no value condition here, unlike the one of the address, so its label prints
        // even when it is empty.
        if (o.Banco)
            ficha(filhos, ps, QStringLiteral("Dados Bancários"), [](const Pessoa& p) { return p.Banco; },
                  {{QStringLiteral("Banco:"), QStringLiteral("Banco")}, {QStringLiteral("Agência:"), QStringLiteral("Agencia")},
                   {QStringLiteral("Conta Corrente:"), QStringLiteral("ContaCorrente")}, {QStringLiteral("Observações:"), QStringLiteral("ObservacoesContaBancaria")}},
                  w);
    }
    // Birth data come from the person's own row, while the document cards come from the document
    // record and are left without a row when there is none.
    if (o.Secundarios) {
        grupo(filhos, ps, QStringLiteral("Dados Secundários"), w);
        if (o.Nascimento)
            ficha(filhos, ps, QStringLiteral("Nascimento"), [](const Pessoa& p) { return p.Nascimento; },
                  {{QStringLiteral("Data de Nascimento:"), QStringLiteral("DataNascimento")}, {QStringLiteral("Nacionalidade:"), QStringLiteral("Nacionalidade")},
                   {QStringLiteral("Sexo:"), QStringLiteral("Sexo")}, {QStringLiteral("Naturalidade:"), QStringLiteral("Naturalidade")},
                   {QStringLiteral("Raça/Cor:"), QStringLiteral("RacaCor")}, {QStringLiteral("Nome da Mãe:"), QStringLiteral("NomeDaMae")},
                   {QStringLiteral("Nome do Pai:"), QStringLiteral("NomeDoPai")}},
                  w);
        if (o.Identidade)
            ficha(filhos, ps, QStringLiteral("Identidade"), [](const Pessoa& p) { return p.Identidade; },
                  {{QStringLiteral("CPF:"), QStringLiteral("CPF")}, {QStringLiteral("RG:"), QStringLiteral("RG")},
                   {QStringLiteral("Orgão Expedidor:"), QStringLiteral("Orgao")}, {QStringLiteral("UF:"), QStringLiteral("UF")},
                   {QStringLiteral("Emissão:"), QStringLiteral("Emissao")}},
                  w);
        // "Documento:" is the eighth pair and so sits on the right of the fourth line. When it is
        // empty that half stays blank and "Ponto:" still begins a new line, so the other pairs do
        // not shift.
        if (o.Carteira)
            ficha(filhos, ps, QStringLiteral("Carteira de Trabalho - CTPS"), [](const Pessoa& p) { return p.Carteira; },
                  {{QStringLiteral("Número:"), QStringLiteral("Numero")}, {QStringLiteral("Série:"), QStringLiteral("Serie")},
                   {QStringLiteral("Digito:"), QStringLiteral("Digito")}, {QStringLiteral("UF:"), QStringLiteral("UF")},
                   {QStringLiteral("PIS:"), QStringLiteral("PIS")}, {QStringLiteral("Emissão:"), QStringLiteral("Emissao")},
                   {QStringLiteral("Data Cadastro:"), QStringLiteral("DataCadastro")}, {QStringLiteral("Documento:"), QStringLiteral("Outro"), true},
                   {QStringLiteral("Ponto:"), QStringLiteral("CartaoPonto")}, {QStringLiteral("Assistência Médica:"), QStringLiteral("CartaoAssistenciaMedica")},
                   {QStringLiteral("Vale Transporte:"), QStringLiteral("CartaoValeTransporte")}, {QStringLiteral("Farmácia:"), QStringLiteral("CartaoFarmacia")},
                   {QStringLiteral("Condomínio:"), QStringLiteral("CartaoCondominio")}, {QStringLiteral("Vale Refeição:"), QStringLiteral("CartaoValeRefeicao")}},
                  w);
        if (o.OutrosDocumentos)
            ficha(filhos, ps, QStringLiteral("Outros Documentos"), [](const Pessoa& p) { return p.OutrosDocumentos; },
                  {{QStringLiteral("Certidão Cívil:"), QStringLiteral("Tipo")}, {QStringLiteral("Data Emissão:"), QStringLiteral("Data")},
                   {QStringLiteral("Número:"), QStringLiteral("Numero")}, {QStringLiteral("UF:"), QStringLiteral("UF")},
                   {QStringLiteral("Cidade:"), QStringLiteral("Cidade")}, {QStringLiteral("Livro:"), QStringLiteral("Livro")},
                   {QStringLiteral("FLS:"), QStringLiteral("FLS")}, {QStringLiteral("Cartório:"), QStringLiteral("Cartorio")},
                   {QStringLiteral("Documento Militar:"), QStringLiteral("Militar")}},
                  w);
        if (o.Habilitacao)
            ficha(filhos, ps, QStringLiteral("Habilitação"), [](const Pessoa& p) { return p.Habilitacao; },
                  {{QStringLiteral("Número:"), QStringLiteral("Numero")}, {QStringLiteral("Categoria:"), QStringLiteral("Categoria")},
                   {QStringLiteral("Validade:"), QStringLiteral("Validade")}, {QStringLiteral("Emissão:"), QStringLiteral("Emissao")}},
                  w);
        if (o.Dependentes) {
            // The six fixed columns add up to 16.8 and the age takes the rest of the width. A
            // column added or widened must be taken off that remainder.
            Section& s = tabela(filhos, ps, QStringLiteral("Dependentes"), [](const Pessoa& p, const Context&) { return p.Dependentes; },
                                {{QStringLiteral("Nome"), 4.6, QStringLiteral("Nome")}, {QStringLiteral("Parentesco"), 2.4, QStringLiteral("Parentesco")},
                                 {QStringLiteral("CPF"), 2.6, QStringLiteral("CPF")}, {QStringLiteral("Celular"), 2.6, QStringLiteral("Celular")},
                                 {QStringLiteral("Sexo"), 2.0, QStringLiteral("Sexo")}, {QStringLiteral("Telefone"), 2.6, QStringLiteral("TelefoneFixo")},
                                 {QStringLiteral("Idade"), w - 16.8, QStringLiteral("Idade")}},
                                w);
            linhaExtra(s.detail, QStringLiteral("Observações:"), QStringLiteral("Observacoes"), w);
        }
    }
    // The course title gets what the other three columns leave: 4.5 + 2.5 + 3.0 is 10.0.
    if (o.Outros && o.Cursos) {
        Section& s = tabela(filhos, ps, QStringLiteral("Cursos e Formação"), [](const Pessoa& p, const Context&) { return p.Cursos; },
                            {{QStringLiteral("Curso/Formação"), w - 10.0, QStringLiteral("Titulo")}, {QStringLiteral("Categoria"), 4.5, QStringLiteral("Tipo")},
                             {QStringLiteral("Carga Horaria"), 2.5, QStringLiteral("CargaHoraria"), Qt::AlignRight | Qt::AlignVCenter},
                             {QStringLiteral("Situação"), 3.0, QStringLiteral("Situacao")}},
                            w);
        linhaExtra(s.detail, QStringLiteral("Observações:"), QStringLiteral("Obs"), w);
    }
    // Five narrow columns of 1.5 make the 7.5 taken off the first one, which has no head because
    // its text already says "Mapeado em". The heads NF and NC read the fields GF and GC, the names
    // under which Carrega stores them.
    if (o.Outros && o.Mapeamentos)
        tabela(filhos, ps, QStringLiteral("Mapeamentos"), [](const Pessoa& p, const Context&) { return p.Mapeamentos; },
               {{QString(), w - 7.5, QStringLiteral("Mapeado")}, {QStringLiteral("RC"), 1.5, QStringLiteral("RC"), Qt::AlignHCenter | Qt::AlignVCenter},
                {QStringLiteral("TC"), 1.5, QStringLiteral("TC"), Qt::AlignHCenter | Qt::AlignVCenter},
                {QStringLiteral("NF"), 1.5, QStringLiteral("GF"), Qt::AlignHCenter | Qt::AlignVCenter},
                {QStringLiteral("NC"), 1.5, QStringLiteral("GC"), Qt::AlignHCenter | Qt::AlignVCenter},
                {QStringLiteral("EN"), 1.5, QStringLiteral("EN"), Qt::AlignHCenter | Qt::AlignVCenter}},
               w);
    if (o.Outros && o.Ocupacao) {
        // The nested table is added to this section's own children, so the reference s is not
        // disturbed by it.
        Section& s = tabela(filhos, ps, QStringLiteral("Ocupação"), [](const Pessoa& p, const Context&) { return p.Ocupacao; },
                            {{QStringLiteral("Área de Atividade"), w, QStringLiteral("Area")}}, w);
        // Printed under each area, set in by 0.8. The function gets the person through Indice and
        // the area through the row above it, both from the context.
        tabela(s.children, ps, QString(),
               [](const Pessoa& p, const Context& c) {
                   const auto it = p.Funcoes.find(c.value(QStringLiteral("AreaAtividadeID")).toLongLong());
                   // find is used because the person is constant and a lookup must not add
                   // entries. An area without functions gives an empty list and so no rows.
                   return it == p.Funcoes.end() ? QList<QVariantMap>{} : it->second;
               },
               {{QStringLiteral("Função"), w - 0.8, QStringLiteral("Atividade")}}, w, 0.8);
    }
    if (o.CHA) {
        grupo(filhos, ps, QStringLiteral("C - Conhecimentos H - Habilidades"), w);
        if (o.Genericos) {
            Section& s = tabela(filhos, ps, QStringLiteral("C - Conhecimentos"), [](const Pessoa& p, const Context&) { return p.Conhecimentos; },
                                {{QStringLiteral("Conhecimento Genérico"), w, QStringLiteral("Descricao")}}, w);
            // The specialist items hang below each generic row, so they can print only inside this
            // branch; Carrega loads them under the same pair of options.
            if (o.Especialistas)
                tabela(s.children, ps, QString(),
                       [](const Pessoa& p, const Context& c) {
                           // The key was stored with the generic row for this lookup. A generic
                           // item without specialist ones gives an empty list.
                           const auto it = p.Especialistas.find(c.value(QStringLiteral("ColaboradorCHAGenericoID")).toLongLong());
                           return it == p.Especialistas.end() ? QList<QVariantMap>{} : it->second;
                       },
                       {{QStringLiteral("Conhecimento Especialista"), w - 0.8, QStringLiteral("Descricao")}}, w, 0.8);
        }
        if (o.Habilidades)
            tabela(filhos, ps, QStringLiteral("H - Habilidades"), [](const Pessoa& p, const Context&) { return p.Habilidades; },
                   {{QStringLiteral("Habilidades"), w, QStringLiteral("Descricao")}}, w);
    }
    if (o.Financeiro) {
        grupo(filhos, ps, QStringLiteral("Gestão Financeira"), w);
        // calcData is the termination date, "-" while the period is open. The rows come with the
        // open period first, as sorted in Carrega.
        if (o.AdmissaoRescisao)
            tabela(filhos, ps, QStringLiteral("Admissão/Rescisão"), [](const Pessoa& p, const Context&) { return p.Admissoes; },
                   {{QStringLiteral("Data Admissão"), 4.0, QStringLiteral("DataAdmissao")}, {QStringLiteral("Data Rescisão"), 4.0, QStringLiteral("calcData")},
                    {QStringLiteral("Sálario"), 5.0, QStringLiteral("calcSalario"), Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("Tipo"), w - 13.0, QStringLiteral("TipoS"), Qt::AlignHCenter | Qt::AlignVCenter}},
                   w);
        // The five fixed columns take 13.4 and the name of the benefit gets the rest. The rows are
        // ordered by benefit type, which has no column of its own here.
        if (o.Beneficios)
            tabela(filhos, ps, QStringLiteral("Benefícios"), [](const Pessoa& p, const Context&) { return p.Beneficios; },
                   {{QStringLiteral("Benefício"), w - 13.4, QStringLiteral("Beneficio")},
                    {QStringLiteral("Custo p/ Empresa"), 2.8, QStringLiteral("calcCustoEmpresa"), Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("Desconto %"), 2.0, QStringLiteral("calcDesconto"), Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("Valor Desconto"), 2.6, QStringLiteral("calcValorDesconto"), Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("Total"), 2.8, QStringLiteral("calcValorTotalDesconto"), Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("Agregado ao Sálario"), 3.2, QStringLiteral("AgregarSalario"), Qt::AlignHCenter | Qt::AlignVCenter}},
                   w);
        if (o.Ocorrencias) {
            Section& s = tabela(filhos, ps, QStringLiteral("Ocorrências"), [](const Pessoa& p, const Context&) { return p.Ocorrencias; },
                                {{QStringLiteral("Ocorrência"), w - 12.6, QStringLiteral("Ocorrencia")}, {QStringLiteral("Tipo"), 3.2, QStringLiteral("TipoOcorrencia")},
                                 {QStringLiteral("Data da Ocorrência"), 2.8, QStringLiteral("DataOcorrencia"), Qt::AlignHCenter | Qt::AlignVCenter},
                                 {QStringLiteral("Cadastrado por"), 3.2, QStringLiteral("Usuario")},
                                 {QStringLiteral("Validado"), 1.6, QStringLiteral("Validado"), Qt::AlignHCenter | Qt::AlignVCenter},
                                 {QStringLiteral("Aviso"), 1.8, QStringLiteral("Aviso"), Qt::AlignHCenter | Qt::AlignVCenter}},
                                w);
            Band& d = s.detail;
            // The second line of the row begins where the first ends, at 0.45, and the height is
            // increased only after its items are placed. All four items carry the same condition,
            // so an occurrence without an alert shows neither labels nor values.
            const double yAviso = d.height;
            const auto comAviso = [](const Context& c) { return c.value(QStringLiteral("AviseMe")).toBool(); };
            d.text({0.3, yAviso, 2.4, 0.42}, QStringLiteral("Data do Aviso:"), TextStyle(arialBold(8))).onlyIf(comAviso);
            d.field({2.7, yAviso, 2.4, 0.42}, QStringLiteral("DataAviso"), TextStyle(arial(8))).onlyIf(comAviso);
            d.text({5.4, yAviso, 2.6, 0.42}, QStringLiteral("E-mail de Envio:"), TextStyle(arialBold(8))).onlyIf(comAviso);
            d.field({8.0, yAviso, w - 8.0, 0.42}, QStringLiteral("EmailAviso"), TextStyle(arial(8))).onlyIf(comAviso);
            d.height += 0.45;
        }
        // Four equal columns, so the table follows the body width without any remainder to work
        // out.
        if (o.Ferias)
            tabela(filhos, ps, QStringLiteral("Férias"), [](const Pessoa& p, const Context&) { return p.Ferias; },
                   {{QStringLiteral("Data Prevista do Sistema"), w / 4, QStringLiteral("calcSistema"), Qt::AlignHCenter | Qt::AlignVCenter},
                    {QStringLiteral("Data Prevista Real"), w / 4, QStringLiteral("calcPrevista"), Qt::AlignHCenter | Qt::AlignVCenter},
                    {QStringLiteral("Data de Inicio"), w / 4, QStringLiteral("calcSaida"), Qt::AlignHCenter | Qt::AlignVCenter},
                    {QStringLiteral("Último dia de Férias"), w / 4, QStringLiteral("calcRetorno"), Qt::AlignHCenter | Qt::AlignVCenter}},
                   w);
        if (o.Reajuste) {
            Section& s = tabela(filhos, ps, QStringLiteral("Reajuste Salarial"), [](const Pessoa& p, const Context&) { return p.Reajustes; },
                                {{QStringLiteral("Data Reajuste"), 2.4, QStringLiteral("DataReajuste")},
                                 {QStringLiteral("Sal. Anterior"), 3.0, QStringLiteral("calcSalarioAntes"), Qt::AlignRight | Qt::AlignVCenter},
                                 {QStringLiteral("Reajuste"), 2.2, QStringLiteral("calcPorcentagem"), Qt::AlignRight | Qt::AlignVCenter},
                                 {QStringLiteral("Sal. Posterior"), 3.0, QStringLiteral("calcSalarioDepois"), Qt::AlignRight | Qt::AlignVCenter},
                                 {QStringLiteral("Motivo"), w - 10.6, QStringLiteral("MotivoR"), Qt::AlignHCenter | Qt::AlignVCenter}},
                                w);
            // The job title and the career-plan level before and after, on a line of their own.
            Band& d = s.detail;
            // Taken before the height grows: this is the bottom of the first line and the top of
            // the line placed below it.
            const double y2 = d.height;
            // The line is set in by 0.3 and split into four equal parts. For a width of 19 each
            // part is 4.675.
            const double q = (w - 0.3) / 4;
            const QList<std::pair<QString, QString>> antesDepois = {{QStringLiteral("Cargo Antes:"), QStringLiteral("CargoAntes")},
                                                                    {QStringLiteral("Depois:"), QStringLiteral("CargoDepois")},
                                                                    {QStringLiteral("Plano Carreira Antes:"), QStringLiteral("PlanoAntes")},
                                                                    {QStringLiteral("Depois:"), QStringLiteral("PlanoDepois")}};
            for (int i = 0; i < 4; ++i) {
                // The labels differ in length: 1.9 for the job title before, 3.1 for the plan
                // before, and 1.1 for both "Depois:". The field takes what is left of its quarter
                // less 0.1, so with a quarter of 4.675 the plan before gets 1.475.
                const double lr = i % 2 == 0 ? (i == 0 ? 1.9 : 3.1) : 1.1;
                d.text({0.3 + i * q, y2, lr, 0.42}, antesDepois[i].first, TextStyle(arialBold(8)));
                d.field({0.3 + i * q + lr, y2, q - lr - 0.1, 0.42}, antesDepois[i].second, TextStyle(arial(8)));
            }
            d.height += 0.5;
        }
    }
    // Belongs to the same option group as courses and mappings but is added after the financial
    // part, and so prints last. An open-ended stay shows "-" as its end date.
    if (o.Outros && o.LocalTrabalho) {
        Section& s = tabela(filhos, ps, QStringLiteral("Local de Trabalho"), [](const Pessoa& p, const Context&) { return p.Locais; },
                            {{QStringLiteral("Titulo"), w - 6.0, QStringLiteral("Titulo")},
                             {QStringLiteral("Data de Início"), 3.0, QStringLiteral("DataInicio"), Qt::AlignHCenter | Qt::AlignVCenter},
                             {QStringLiteral("Data de Término"), 3.0, QStringLiteral("calcTermino"), Qt::AlignHCenter | Qt::AlignVCenter}},
                            w);
        linhaExtra(s.detail, QStringLiteral("Observações:"), QStringLiteral("Obs"), w);
    }
    // A little room between people printed one after the other.
    for (Section& s : filhos)
        s.footer.height = 0.1;
    return r;
}

// The condition follows "where" directly, so it has to be complete in itself, and it may rely only
// on the table alias C, the one this statement offers. The rows are not ordered here.
QString SqlColaboradores(SituacaoColaborador situacao)
{
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoSituacao(situacao);
}

// Two halves that differ in origin: members carry the key of their team and an empty Lider, while
// the leader comes from the team record with -1 as EquipeID and "Sim". Someone who is both gives
// two rows, since "union all" removes nothing. :EquipeID and :EmpresaID must be bound and are used
// in both halves.
QString SqlMembrosEquipe()
{
    // Members hired or candidates, by the status lists' rule (the statement's own lists).
    const QString situacao = QStringLiteral(" and ((") + CondicaoSituacao(SituacaoColaborador::Contratados) + QStringLiteral(") or (")
        + CondicaoSituacao(SituacaoColaborador::ProcessoSelecao) + QStringLiteral("))");
    // The status condition is added to each half on its own, as a where clause reaches only its
    // own select. Its outer parentheses keep the "or" between the two statuses from loosening the
    // filters on team and company, which are joined by "and".
    return QStringLiteral(
               "select C.ColaboradorID, C.Nome, EM.EquipeID, '' as Lider from EquipeMembro EM inner join Colaborador C on C.ColaboradorID = EM.ColaboradorID "
               "inner join Equipe E on E.EquipeID = EM.EquipeID where EM.EquipeID = :EquipeID and E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID")
        + situacao
        + QStringLiteral(" union all select C.ColaboradorID, C.Nome, -1 as EquipeID, 'Sim' as Lider from Equipe E inner join Colaborador C on C.ColaboradorID = E.ColaboradorID "
                         "where E.EquipeID = :EquipeID and E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID")
        + situacao;
}

// The key and name of every team of the company, in the order in which the database answers, so a
// caller that shows them has to sort them. A company without teams gives an empty list.
QList<QPair<qint64, QString>> Equipes(Database& db, qint64 EmpresaID)
{
    QList<QPair<qint64, QString>> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("select EquipeID, Nome from Equipe where EmpresaID = :EmpresaID"),
                                          {{QStringLiteral("EmpresaID"), EmpresaID}}))
        out.append({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

} // namespace extrato
