#include "hosted/EmailPedido.h"

#include "hosted/Normaliza.h"
#include "platform/Error.h"

#include <QHash>
#include <QRegularExpression>

using platform::db::Params;

namespace hosted {

namespace {

bool temQuebra(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0x2028))
        || s.contains(QChar(0x2029)) || s.contains(QChar(0x85));
}

// The addresses of one header as stored: each checked, normalised, repeated ones once.
QString enderecos(const QStringList& lista, const QString& campo)
{
    QStringList out;
    for (const QString& bruto : lista) {
        if (bruto.trimmed().isEmpty())
            continue;
        if (temQuebra(bruto) || bruto.contains(QLatin1Char(',')) || bruto.contains(QLatin1Char(';'))
            || !EmailValido(NormalizaEmail(bruto)))
            throw platform::Error(QStringLiteral("O e-mail \"%1\" em %2 não é válido.").arg(bruto.simplified(), campo));
        const QString e = NormalizaEmail(bruto);
        if (!out.contains(e))
            out << e;
    }
    return out.join(QStringLiteral(", "));
}

// The entities an HTML body holds: the five of escaping, &nbsp; and numeric ones.
QString decodificaEntidades(const QString& s)
{
    static const QRegularExpression entidade(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,6});"));
    QString out;
    qsizetype de = 0;
    for (auto it = entidade.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(de, m.capturedStart() - de);
        de = m.capturedEnd();
        const QString nome = m.captured(1);
        char32_t c = 0;
        if (nome.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            c = nome.mid(2).toUInt(nullptr, 16);
        else if (nome.startsWith(QLatin1Char('#')))
            c = nome.mid(1).toUInt();
        else {
            static const QHash<QString, char32_t> nomes{{QStringLiteral("lt"), '<'},   {QStringLiteral("gt"), '>'},
                                                        {QStringLiteral("amp"), '&'},  {QStringLiteral("quot"), '"'},
                                                        {QStringLiteral("apos"), '\''}, {QStringLiteral("nbsp"), 0xA0}};
            c = nomes.value(nome, 0);
        }
        if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            out += m.captured(0);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out + s.mid(de);
}

QVariant ouNulo(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

} // namespace

QString TextoDeHtml(const QString& html)
{
    QString s = html;
    static const QRegularExpression quebras(QStringLiteral("<\\s*(br|/p|/ul|/ol|/div|/tr|/h[1-6])\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression itens(QStringLiteral("<\\s*li\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    static const QRegularExpression brancos(QStringLiteral("[ \\t]*\\n[ \\t]*"));
    static const QRegularExpression linhasVazias(QStringLiteral("\\n{3,}"));
    static const QRegularExpression ocultos(QStringLiteral("<\\s*(style|script|head|title)\\b.*?<\\s*/\\s*\\1\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    s.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.remove(ocultos);
    s.replace(quebras, QStringLiteral("\n"));
    s.replace(itens, QStringLiteral("\n- "));
    s.remove(marcas);
    s = decodificaEntidades(s);
    s.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    s.replace(brancos, QStringLiteral("\n"));
    s.replace(linhasVazias, QStringLiteral("\n\n"));
    // List items one under the other, whatever breaks the HTML put between them.
    static const QRegularExpression itemAposVazia(QStringLiteral("\n\n- "));
    s.replace(itemAposVazia, QStringLiteral("\n- "));
    return s.trimmed() + QLatin1Char('\n');
}

qint64 EnfileiraEmailPedido(platform::db::Database& db, const NovoEmailPedido& p)
{
    if (p.empresaID <= 0)
        throw platform::Error(QStringLiteral("O e-mail não tem empresa."));
    const QString para = enderecos(p.para, QStringLiteral("\"Para\""));
    const QString cc = enderecos(p.cc, QStringLiteral("\"Com Cópia\""));
    const QString cco = enderecos(p.cco, QStringLiteral("\"Com Cópia Oculta\""));
    if (para.isEmpty() && cc.isEmpty() && cco.isEmpty())
        throw platform::Error(QStringLiteral("Informe pelo menos um destinatário para o e-mail."));
    const QString assunto = p.assunto.simplified();
    if (assunto.isEmpty())
        throw platform::Error(QStringLiteral("O e-mail não tem assunto."));
    if (assunto.size() > 250)
        throw platform::Error(QStringLiteral("O assunto do e-mail passa de 250 caracteres."));
    if (p.html.trimmed().isEmpty() && p.texto.trimmed().isEmpty())
        throw platform::Error(QStringLiteral("O e-mail não tem texto."));
    qint64 total = 0;
    for (const AnexoEmailPedido& a : p.anexos) {
        const QString nome = a.nomeArquivo.trimmed();
        if (nome.size() > TamanhoMaximoNomeAnexoEmail)
            throw platform::Error(QStringLiteral("O nome do anexo \"%1\" passa de %2 caracteres (tem %3).")
                                      .arg(nome.simplified())
                                      .arg(TamanhoMaximoNomeAnexoEmail)
                                      .arg(nome.size()));
        if (nome.isEmpty() || temQuebra(nome) || nome.contains(QLatin1Char('/'))
            || nome.contains(QLatin1Char('\\')) || nome == QLatin1String(".") || nome == QLatin1String(".."))
            throw platform::Error(QStringLiteral("Nome de anexo inválido: \"%1\".").arg(nome.simplified()));
        static const QRegularExpression tipo(QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
        if (!a.tipoConteudo.isEmpty() && (a.tipoConteudo.size() > 100 || !tipo.match(a.tipoConteudo).hasMatch()))
            throw platform::Error(QStringLiteral("Tipo de anexo inválido: \"%1\".").arg(a.tipoConteudo.simplified()));
        total += a.conteudo.size();
    }
    if (total > TamanhoMaximoAnexosEmail)
        throw platform::Error(QStringLiteral("Os anexos do e-mail passam de %1 MB.").arg(TamanhoMaximoAnexosEmail / (1024 * 1024)));

    const QString texto = p.texto.trimmed().isEmpty() ? TextoDeHtml(p.html) : p.texto;
    platform::db::Transaction t(db);
    const qint64 id = db.insertReturningId(
        QStringLiteral("EmailPedido"), QStringLiteral("EmailPedidoID"),
        {{QStringLiteral("EmpresaID"), p.empresaID},
         {QStringLiteral("UsuarioID"), p.usuarioID ? QVariant(*p.usuarioID) : QVariant(QMetaType(QMetaType::LongLong))},
         {QStringLiteral("Para"), ouNulo(para)},
         {QStringLiteral("CC"), ouNulo(cc)},
         {QStringLiteral("CCO"), ouNulo(cco)},
         {QStringLiteral("Assunto"), assunto},
         {QStringLiteral("CorpoHtml"), ouNulo(p.html)},
         {QStringLiteral("CorpoTexto"), texto},
         {QStringLiteral("DataPedido"), db.serverNow()},
         {QStringLiteral("Enviado"), 0},
         {QStringLiteral("Tentativas"), 0}});
    int ordem = 0;
    for (const AnexoEmailPedido& a : p.anexos)
        db.execute(QStringLiteral("insert into EmailPedidoAnexo (EmailPedidoID, Ordem, NomeArquivo, TipoConteudo, Arquivo) "
                                  "values (:p, :o, :n, :t, :a)"),
                   {{QStringLiteral("p"), id},
                    {QStringLiteral("o"), ++ordem},
                    {QStringLiteral("n"), a.nomeArquivo.trimmed()},
                    {QStringLiteral("t"), a.tipoConteudo.isEmpty() ? QStringLiteral("application/octet-stream") : a.tipoConteudo},
                    {QStringLiteral("a"), a.conteudo}});
    t.commit();
    return id;
}

} // namespace hosted
