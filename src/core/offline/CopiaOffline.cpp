#include "core/offline/CopiaOffline.h"

#include "platform/Error.h"
#include "platform/db/SqliteFile.h"
#include "platform/sys/Files.h"
#include "platform/ui/Mensagem.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using platform::db::Database;
using platform::db::DbError;

namespace offline {

namespace {

using F = Forma;

// Every value of a condition is :EmpresaID; the rest of each text is fixed here.
const char kDaEmpresa[] = "EmpresaID = :EmpresaID";

} // namespace

const QVector<TabelaOffline>& TabelasOffline()
{
    static const QVector<TabelaOffline> tabelas = {
        {"Estado", {"EstadoID"}, {{"EstadoID", F::Numero}, {"Estado", F::Texto}, {"Sigla", F::Texto}}, "",
         {"UPDATE prjCliente SET EstadoID = NULL, CidadeID = NULL WHERE EstadoID = ?",
          "DELETE FROM Cidade WHERE EstadoID = ?"},
         {}},
        {"Cidade", {"CidadeID"}, {{"EstadoID", F::Numero}, {"CidadeID", F::Numero}, {"Cidade", F::Texto}}, "",
         {"UPDATE prjCliente SET CidadeID = NULL WHERE CidadeID = ?"}, {"EstadoID"}},
        {"Produto", {"ProdutoID"},
         {{"ProdutoID", F::Numero}, {"Nome", F::Texto}, {"Ativo", F::Booleano}, {"Tipo", F::Texto},
          {"TipoUso", F::Texto}},
         "", {}, {}},
        {"Atualizacao", {"AtualizacaoID"},
         {{"AtualizacaoID", F::Numero}, {"Modulo", F::Texto}, {"Versao", F::Texto}, {"Atualizar", F::Booleano},
          {"Arquivo", F::Texto}},
         "", {}, {}},
        {"AnalistaNexico", {"AnalistaNexicoID"},
         {{"AnalistaNexicoID", F::Numero}, {"Nome", F::Texto}, {"Email", F::Texto}, {"Telefone", F::Texto}}, "",
         {"UPDATE HistoricoAPR SET AnalistaNexicoID = NULL WHERE AnalistaNexicoID = ?",
          "UPDATE AreaAtividadePerfilIdeal SET AnalistaNexicoID = NULL WHERE AnalistaNexicoID = ?"},
         {}},
        {"FatorPIF", {"FatorPIFID"},
         {{"FatorPIFID", F::Numero}, {"Fator", F::Texto}, {"Descritivo", F::Texto}, {"NomeFator", F::Texto},
          {"Resumo", F::Texto}, {"Risco", F::Texto}},
         "", {}, {}},
        {"EquipeNexica", {"EquipeNexicaID"},
         {{"EquipeNexicaID", F::Numero}, {"TCReferencia", F::Texto}, {"A", F::Texto}, {"C", F::Texto},
          {"E", F::Texto}, {"R", F::Texto}, {"AC", F::Texto}, {"AR", F::Texto}, {"ER", F::Texto}},
         "", {}, {}},
        {"Empresa", {"EmpresaID"},
         {{"EmpresaID", F::Numero}, {"RazaoSocial", F::Texto}, {"NomeFantasia", F::Texto},
          {"LogoTipo", F::Binario}},
         kDaEmpresa, {}, {}},
        {"EmpresaProdutoSaldo", {"EmpresaProdutoSaldoID"},
         {{"EmpresaProdutoSaldoID", F::Numero}, {"EmpresaPlanoID", F::Numero}, {"ProdutoID", F::Numero},
          {"Saldo", F::Numero}, {"Tipo", F::Texto}, {"Desconto", F::DecimalZero}},
         kDaEmpresa, {}, {}},
        {"Item", {"ItemID"},
         {{"ItemID", F::Numero}, {"TipoSys", F::Texto}, {"FormularioPai", F::Texto}, {"NomeFormPai", F::Texto},
          {"Nome", F::Texto}, {"Tipo", F::Texto}, {"Recurso", F::Texto}, {"Descricao", F::Texto},
          {"Observacao", F::Texto}, {"CampoLogico", F::Booleano}},
         "TipoSys = 'P'", {}, {}},
        {"GrupoAcesso", {"GrupoAcessoID"},
         {{"GrupoAcessoID", F::Numero}, {"Grupo", F::Texto}, {"EmpresaID", F::Numero}, {"Descricao", F::Texto}},
         kDaEmpresa, {"UPDATE Usuario SET GrupoAcessoID = NULL WHERE GrupoAcessoID = ?"}, {"EmpresaID"}},
        {"GrupoAcessoItem", {"GrupoAcessoItemID"},
         {{"GrupoAcessoItemID", F::Numero}, {"GrupoAcessoID", F::Numero}, {"ItemID", F::Numero},
          {"NivelAcesso", F::Numero}},
         "GrupoAcessoID IN (SELECT GrupoAcessoID FROM GrupoAcesso WHERE EmpresaID = :EmpresaID) "
         "AND ItemID IN (SELECT ItemID FROM Item WHERE TipoSys = 'P')",
         {}, {"GrupoAcessoID"}},
        {"Colaborador", {"ColaboradorID"},
         {{"ColaboradorID", F::Numero}, {"EmpresaID", F::Numero}, {"Nome", F::Texto}, {"Apelido", F::Texto},
          {"Rejeitado", F::Booleano}, {"DataNascimento", F::Data}},
         kDaEmpresa,
         {"DELETE FROM HistoricoAPR WHERE ColaboradorID = ?",
          "DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = ?",
          "DELETE FROM EquipeMembro WHERE ColaboradorID = ?",
          "UPDATE Usuario SET ColaboradorID = NULL WHERE ColaboradorID = ?"},
         {"EmpresaID"}},
        {"ColaboradorAdmissaoRescisao", {"ColaboradorAdmissaoRescisaoID"},
         {{"ColaboradorAdmissaoRescisaoID", F::Numero}, {"EmpresaID", F::Numero}, {"ColaboradorID", F::Numero},
          {"DataAdmissao", F::Data}, {"DataRescisao", F::Data}, {"Tipo", F::Texto}, {"Ativo", F::Booleano}},
         kDaEmpresa, {}, {"ColaboradorID"}},
        {"Equipe", {"EquipeID"},
         {{"EquipeID", F::Numero}, {"EmpresaID", F::Numero}, {"Nome", F::Texto}, {"Descricao", F::Texto}},
         kDaEmpresa, {"DELETE FROM EquipeMembro WHERE EquipeID = ?"}, {"EmpresaID"}},
        {"EquipeMembro", {"EquipeID", "ColaboradorID"},
         {{"EquipeID", F::Numero}, {"ColaboradorID", F::Numero}},
         "EquipeID IN (SELECT EquipeID FROM Equipe WHERE EmpresaID = :EmpresaID)", {}, {"ColaboradorID"}},
        {"Usuario", {"UsuarioID"},
         {{"UsuarioID", F::Numero}, {"EmpresaID", F::Numero}, {"ColaboradorID", F::Numero},
          {"GrupoAcessoID", F::Numero}, {"Nome", F::Texto}, {"Email", F::Texto}, {"Senha", F::Texto},
          {"CriadoEm", F::Data}, {"Ativo", F::Booleano}, {"Diretor", F::Booleano}},
         kDaEmpresa, {}, {"ColaboradorID", "GrupoAcessoID"}},
        {"Familia", {"FamiliaID"},
         {{"FamiliaID", F::Numero}, {"EmpresaID", F::Numero}, {"Codigo", F::Texto}, {"Familia", F::Texto},
          {"Descricao", F::Texto}, {"Matriz", F::Booleano}, {"UltimaAtualizacao", F::DataHora},
          {"UltimaAtualizacaoCliente", F::DataHora}, {"FamiliaIDPai", F::Numero}},
         kDaEmpresa,
         {"DELETE FROM AreaAtividadePerfilIdeal WHERE FamiliaID = ?", "DELETE FROM AreaAtividade WHERE FamiliaID = ?"},
         {"EmpresaID"}},
        {"AreaAtividade", {"AreaAtividadeID"},
         {{"AreaAtividadeID", F::Numero}, {"EmpresaID", F::Numero}, {"FamiliaID", F::Numero},
          {"Area", F::Texto}, {"UltimaAtualizacao", F::DataHora}, {"AreaAtividadeIDPai", F::Numero}},
         kDaEmpresa, {}, {"FamiliaID"}},
        {"AreaAtividadePerfilIdeal", {"AreaAtividadePerfilIdealID"},
         {{"AreaAtividadePerfilIdealID", F::Numero}, {"AAPIIDPai", F::Numero},
          {"UltimaAtualizacao", F::DataHoraMs}, {"EmpresaID", F::Numero}, {"FamiliaID", F::Numero},
          {"AreaAtividadeID", F::Numero}, {"PermitirValidar", F::Booleano}, {"ValidadoCliente", F::Booleano},
          {"AnalistaNexicoID", F::Numero}},
         kDaEmpresa, {}, {"FamiliaID", "AnalistaNexicoID"}},
        {"PerfilIdealCargo", {"PerfilIdealCargoID"},
         {{"PerfilIdealCargoID", F::Numero}, {"UltimaAtualizacao", F::DataHoraMs},
          {"PerfilIdealCargoIDPai", F::Numero}, {"AreaAtividadePerfilIdealID", F::Numero}, {"Opcao", F::Numero},
          {"A", F::Numero}, {"C", F::Numero}, {"E", F::Numero}, {"R", F::Numero}},
         "AreaAtividadePerfilIdealID IN (SELECT AreaAtividadePerfilIdealID FROM AreaAtividadePerfilIdeal "
         "WHERE EmpresaID = :EmpresaID)",
         {}, {"AreaAtividadePerfilIdealID"}},
        {"prjContato", {"prjContatoID"}, {{"prjContatoID", F::Numero}, {"Tipo", F::Texto}}, "", {}, {}},
        {"HistoricoAPR", {"HistoricoAPRID"},
         {{"HistoricoAPRID", F::Numero}, {"ColaboradorID", F::Numero}, {"EmpresaID", F::Numero},
          {"AnalistaNexicoID", F::Numero}, {"A", F::Texto}, {"C", F::Texto}, {"E", F::Texto}, {"R", F::Texto},
          {"IF_A", F::Decimal}, {"IF_C", F::Decimal}, {"IF_E", F::Decimal}, {"IF_R", F::Decimal},
          {"ECP", F::Numero}, {"ENS", F::Numero}, {"ED", F::Numero}, {"EDMAX", F::Numero}, {"EDMIN", F::Numero},
          {"RealizadoEm", F::DataHoraMs}},
         kDaEmpresa, {}, {"ColaboradorID", "AnalistaNexicoID"}},
        // The projects module's clients: only made in the file (states and cities clear them).
        {"prjCliente", {"prjClienteID"},
         {{"prjClienteID", F::Numero}, {"EstadoID", F::Numero}, {"CidadeID", F::Numero}}, "", {},
         {"EstadoID", "CidadeID"}, false},
    };
    return tabelas;
}

const TabelaOffline* ProcuraTabelaOffline(const QString& nome)
{
    for (const TabelaOffline& t : TabelasOffline())
        if (nome.compare(QLatin1String(t.nome), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace {

bool vazio(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

bool verdadeiro(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        return t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("s")
               || (!t.isEmpty() && t != QLatin1String("false") && t != QLatin1String("f") && t.toLongLong() != 0);
    }
    return v.toLongLong() != 0;
}

// The value as it is written to the file. Reading a written value back gives it again,
// so the same conversion of both sides compares them at the precision written.
QVariant valorGravado(Forma forma, const QVariant& v)
{
    switch (forma) {
    case Forma::Texto:
        return v.isNull() ? QString(QLatin1String("")) : v.toString();
    case Forma::Numero: {
        if (vazio(v))
            return QVariant(QMetaType(QMetaType::LongLong));
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(qlonglong(v.toDouble()));
    }
    case Forma::Decimal:
    case Forma::DecimalZero: {
        if (vazio(v))
            return forma == Forma::DecimalZero ? QVariant(0.0) : QVariant(QMetaType(QMetaType::Double));
        // A decimal comma of a typed text counts as the point.
        return QVariant(QLocale::c().toDouble(v.toString().replace(QLatin1Char(','), QLatin1Char('.'))));
    }
    case Forma::Booleano:
        return QVariant(verdadeiro(v) ? 1 : 0);
    case Forma::Data: {
        const QDate d = Database::toDate(v);
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType(QMetaType::QString));
    }
    case Forma::DataHora:
    case Forma::DataHoraMs: {
        const QDateTime d = Database::toDateTime(v);
        if (!d.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return d.toString(forma == Forma::DataHora ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    case Forma::Binario:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(v.toByteArray());
    }
    return v;
}

bool iguais(Forma forma, const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    switch (forma) {
    case Forma::Binario: return a.toByteArray() == b.toByteArray();
    case Forma::Numero: return a.toLongLong() == b.toLongLong();
    case Forma::Decimal:
    case Forma::DecimalZero: return QString::number(a.toDouble(), 'g', 15) == QString::number(b.toDouble(), 'g', 15);
    case Forma::Booleano: return a.toInt() == b.toInt();
    default: return a.toString() == b.toString();
    }
}

QString chaveDe(const QVector<QVariant>& linha, const QVector<int>& posicoes)
{
    QString k;
    for (int p : posicoes) {
        if (!k.isEmpty())
            k += QLatin1Char('|');
        k += linha[p].isNull() ? QStringLiteral("∅") : QString::number(linha[p].toLongLong());
    }
    return k;
}

void executa(QSqlQuery& q, const QString& tabela)
{
    if (!q.exec())
        throw DbError(QStringLiteral("Não foi possível gravar a tabela %1 no banco de dados offline.").arg(tabela),
                      q.lastError().text());
}

QSqlQuery prepara(Database& offline, const QString& sql)
{
    QSqlQuery q(offline.connection());
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("Não foi possível preparar a gravação no banco de dados offline."),
                      q.lastError().text());
    return q;
}

bool existeTabela(Database& offline, const QString& nome)
{
    return offline
               .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:Nome)"),
                       {{QStringLiteral("Nome"), nome}})
               .toInt()
           > 0;
}

} // namespace

ResultadoCopia CopiaTabela(Database& principal, Database& offline, int empresaID, const TabelaOffline& t)
{
    const QString nome = QLatin1String(t.nome);
    if (!existeTabela(offline, nome)) {
        platform::ui::Mensagem::atencao(
            QStringLiteral("Impossível atualizar tabelas, poís a tabela \"%1\" não foi encontrada.").arg(nome));
        throw platform::Abort{};
    }

    QStringList colunas;
    QVector<int> posChave;
    for (const Coluna& c : t.colunas)
        colunas << QLatin1String(c.nome);
    for (const QString& k : t.chave)
        posChave << colunas.indexOf(k);
    const int n = colunas.size();
    const QString lista = colunas.join(QStringLiteral(", "));

    auto le = [&](QSqlQuery& q) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i)
            linha[i] = valorGravado(t.colunas[i].forma, q.value(i));
        return linha;
    };

    // The main database's rows, held whole while the file is written.
    const QString filtro = QLatin1String(t.filtro);
    platform::db::Params params;
    if (filtro.contains(QLatin1String(":EmpresaID")))
        params.insert(QStringLiteral("EmpresaID"), empresaID);
    QVector<QVector<QVariant>> origem;
    QHash<QString, int> chavesOrigem;
    {
        QSqlQuery q = principal.query(QStringLiteral("SELECT %1 FROM %2%3")
                                          .arg(lista, nome, filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro),
                                      params);
        while (q.next()) {
            origem.push_back(le(q));
            chavesOrigem.insert(chaveDe(origem.last(), posChave), int(origem.size() - 1));
        }
    }

    ResultadoCopia r;
    platform::db::Transaction tx(offline);
    QHash<QString, QVector<QVariant>> destino;
    {
        QSqlQuery q = offline.query(QStringLiteral("SELECT %1 FROM %2").arg(lista, nome));
        while (q.next()) {
            QVector<QVariant> linha = le(q);
            destino.insert(chaveDe(linha, posChave), std::move(linha));
        }
    }

    QStringList marcas, atribuicoes, condicao;
    for (const QString& c : colunas) {
        marcas << QStringLiteral("?");
        if (!t.chave.contains(c))
            atribuicoes << c + QStringLiteral(" = ?");
    }
    for (const QString& k : t.chave)
        condicao << k + QStringLiteral(" = ?");
    QSqlQuery insere = prepara(offline, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(nome, lista, marcas.join(QStringLiteral(", "))));
    std::optional<QSqlQuery> altera;
    if (!atribuicoes.isEmpty())
        altera = prepara(offline, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                      .arg(nome, atribuicoes.join(QStringLiteral(", ")),
                                           condicao.join(QStringLiteral(" AND "))));

    for (const QVector<QVariant>& linha : origem) {
        const auto achada = destino.constFind(chaveDe(linha, posChave));
        if (achada == destino.constEnd()) {
            for (int i = 0; i < n; ++i)
                insere.bindValue(i, linha[i]);
            executa(insere, nome);
            ++r.inseridas;
            continue;
        }
        bool difere = false;
        for (int i = 0; i < n && !difere; ++i)
            difere = !iguais(t.colunas[i].forma, linha[i], (*achada)[i]);
        if (!difere || !altera)
            continue;
        int p = 0;
        for (int i = 0; i < n; ++i)
            if (!posChave.contains(i))
                altera->bindValue(p++, linha[i]);
        for (int k : posChave)
            altera->bindValue(p++, linha[k]);
        executa(*altera, nome);
        ++r.atualizadas;
    }

    // Rows of the file the main database no longer has (another company's included).
    QVector<QSqlQuery> antes;
    for (const QString& sql : t.antesDeExcluir)
        antes.push_back(prepara(offline, sql));
    QSqlQuery exclui = prepara(offline, QStringLiteral("DELETE FROM %1 WHERE %2").arg(nome, condicao.join(QStringLiteral(" AND "))));
    for (auto it = destino.cbegin(); it != destino.cend(); ++it) {
        if (chavesOrigem.contains(it.key()))
            continue;
        for (QSqlQuery& q : antes) {
            q.bindValue(0, it.value()[posChave[0]]);
            executa(q, nome);
        }
        int p = 0;
        for (int k : posChave)
            exclui.bindValue(p++, it.value()[k]);
        executa(exclui, nome);
        ++r.excluidas;
    }
    tx.commit();
    return r;
}

QString TextoEtapa(EtapaEsquema etapa)
{
    switch (etapa) {
    case EtapaEsquema::Tabelas: return QStringLiteral("Criando Tabelas Para Trabalhar Offline");
    case EtapaEsquema::TabelasProjetos: return QStringLiteral("Criando Tabelas Locais de Projetos");
    case EtapaEsquema::Relacionamentos: return QStringLiteral("Criando Relacionamento Entre as Tabelas");
    }
    return {};
}

void VerificaArquivoOffline(const QString& caminho, const QStringList& ArquivosDoPrograma)
{
    const QString nome = QFileInfo(caminho).fileName();
    for (const QString& arquivo : ArquivosDoPrograma) {
        if (arquivo.isEmpty() || arquivo == QLatin1String(":memory:"))
            continue;
        for (const char* companheiro : {"", "-wal", "-shm", "-journal"})
            if (platform::sys::files::sameFile(caminho, arquivo + QLatin1String(companheiro)))
                throw platform::Error(QStringLiteral("O arquivo \"%1\" é o banco de dados do próprio programa e não pode "
                                                     "ser usado como banco de dados offline.")
                                          .arg(nome));
    }
    const QFileInfo info(caminho);
    const auto recusa = [&nome] {
        return platform::Error(QStringLiteral("O arquivo \"%1\" não é um banco de dados offline.").arg(nome));
    };
    // A link that leads nowhere would make its file wherever it points.
    if (info.isSymLink() && !info.exists())
        throw recusa();
    if (!info.exists() || platform::db::sqlitefile::isEmptyFile(caminho))
        return;
    if (!info.isFile())
        throw recusa();
    platform::db::sqlitefile::Contents conteudo;
    try {
        conteudo = platform::db::sqlitefile::inspect(caminho);
    } catch (const platform::Error&) {
        throw recusa();
    }
    if (!conteudo.others.isEmpty())
        throw recusa();
    // Only the copy's own tables: a file it made (some may have been dropped since).
    for (const QString& tabela : conteudo.tables)
        if (!ProcuraTabelaOffline(tabela))
            throw recusa();
}

bool TemTabelas(Database& offline)
{
    return offline.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
               .toInt()
           > 0;
}

namespace {

QString tipo(Forma f)
{
    switch (f) {
    case Forma::Numero:
    case Forma::Booleano: return QStringLiteral("INTEGER");
    case Forma::Decimal:
    case Forma::DecimalZero: return QStringLiteral("REAL");
    case Forma::Binario: return QStringLiteral("BLOB");
    default: return QStringLiteral("TEXT");
    }
}

QString criaTabela(const TabelaOffline& t)
{
    QStringList defs;
    for (const Coluna& c : t.colunas)
        defs << QLatin1String(c.nome) + QLatin1Char(' ') + tipo(c.forma);
    defs << QStringLiteral("PRIMARY KEY (%1)").arg(t.chave.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(t.nome), defs.join(QStringLiteral(", ")));
}

} // namespace

void CriaEsquemaOffline(Database& offline, const std::function<void(EtapaEsquema, int, int)>& progresso)
{
    QVector<QPair<EtapaEsquema, QString>> comandos;
    for (const TabelaOffline& t : TabelasOffline())
        comandos.push_back({t.copiada ? EtapaEsquema::Tabelas : EtapaEsquema::TabelasProjetos, criaTabela(t)});
    for (const TabelaOffline& t : TabelasOffline())
        for (const QString& c : t.indices)
            comandos.push_back({EtapaEsquema::Relacionamentos,
                                QStringLiteral("CREATE INDEX IX_%1_%2 ON %1 (%2)").arg(QLatin1String(t.nome), c)});

    platform::db::Transaction tx(offline);
    for (EtapaEsquema etapa : {EtapaEsquema::Tabelas, EtapaEsquema::TabelasProjetos, EtapaEsquema::Relacionamentos}) {
        QStringList daEtapa;
        for (const auto& [e, sql] : comandos)
            if (e == etapa)
                daEtapa << sql;
        if (progresso)
            progresso(etapa, 0, int(daEtapa.size()));
        for (int i = 0; i < daEtapa.size(); ++i) {
            offline.execute(daEtapa[i]);
            if (progresso)
                progresso(etapa, i + 1, int(daEtapa.size()));
        }
    }
    tx.commit();
}

void ExcluiTabelasOffline(Database& offline)
{
    platform::db::Transaction tx(offline);
    QStringList nomes;
    {
        QSqlQuery q = offline.query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
        while (q.next())
            nomes << q.value(0).toString();
    }
    for (const QString& n : nomes)
        offline.execute(QStringLiteral("DROP TABLE \"%1\"").arg(QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
    tx.commit();
}

} // namespace offline
