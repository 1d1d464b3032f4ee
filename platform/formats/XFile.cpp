/*
 * Builds a drawable mesh from the text form of a .x file. Text after the 16-byte header is cut
 * into tokens, and Parser turns them into a tree of Node values whose numbers and strings are kept
 * flat in file order. MeshBuilder then walks the top-level Frames and Meshes, multiplying frame
 * matrices down the tree, and fans each face into world-space triangles grouped into one
 * MeshSubset per material. Mesh copies each subset's vertices into a device vertex buffer and
 * draws from it, or from its own memory when no buffer exists. LoadMeshFromX adds file reading and
 * tells refusals to platform::DiagnoseFile.
 */
#include "platform/formats/XFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/ReadableFile.h"

namespace d3dx {

namespace {

// ---- Tokens: braces, names, numbers and strings; separators, comments and GUIDs are skipped.

enum class TokenKind { LBrace, RBrace, Name, Number, String, End };

// Text is set only for names and strings, Value only for numbers.
struct Token {
    TokenKind Kind = TokenKind::End;
    std::string Text;
    double Value = 0;
};

// Characters that fit no token are skipped one at a time, so tokenizing never fails; only Parser
// reports errors.
std::vector<Token> Tokenize(const std::string& s, size_t pos) {
    std::vector<Token> tokens;
    const size_t n = s.size();
    auto isNameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    };
    while (pos < n) {
        const char c = s[pos];
        // Commas, semicolons and brackets are dropped, so array members arrive as flat runs that
        // NumberReader later splits by the counts before them.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '[' || c == ']') {
            ++pos;
        } else if (c == '#' || (c == '/' && pos + 1 < n && s[pos + 1] == '/')) {
            while (pos < n && s[pos] != '\n') ++pos;
        } else if (c == '<') {
            while (pos < n && s[pos] != '>') ++pos;
            // Steps past the closing '>' of a GUID, or past the end when there is none, which ends
            // the loop.
            ++pos;
        } else if (c == '{' || c == '}') {
            tokens.push_back({c == '{' ? TokenKind::LBrace : TokenKind::RBrace, std::string(1, c), 0});
            ++pos;
        } else if (c == '"') {
            // A string without its closing quote takes the rest of the text.
            const size_t close = s.find('"', pos + 1);
            const size_t stop = close == std::string::npos ? n : close;
            tokens.push_back({TokenKind::String, s.substr(pos + 1, stop - pos - 1), 0});
            pos = stop + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            const char* begin = s.c_str() + pos;
            char* end = nullptr;
            const double value = std::strtod(begin, &end);
            // When strtod reads nothing, as for "-abc", one character is dropped and "abc" then
            // becomes a name.
            if (end == begin) {
                ++pos;  // a stray sign or dot
                continue;
            }
            tokens.push_back({TokenKind::Number, {}, value});
            pos += static_cast<size_t>(end - begin);
        } else if (isNameChar(c)) {
            const size_t start = pos;
            while (pos < n && isNameChar(s[pos])) ++pos;
            tokens.push_back({TokenKind::Name, s.substr(start, pos - start), 0});
        } else {
            ++pos;
        }
    }
    // The End sentinel lets Parser::Peek clamp any look-ahead to it instead of running off the
    // vector.
    tokens.push_back({});
    return tokens;
}

// ---- Data objects: a tree of typed nodes with their numbers, strings and children in order.

struct Node {
    std::string Type;  // "@ref" for a reference to a named object
    std::string Name;
    std::vector<double> Numbers;
    std::vector<std::string> Strings;
    std::vector<Node> Children;

    // The first child of that type in file order, or nullptr.
    const Node* Child(const std::string& type) const {
        for (const Node& c : Children)
            if (c.Type == type) return &c;
        return nullptr;
    }
};

// Consumes tokens left to right through at_; each ParseBody call owns one brace level and returns
// after its closing brace, or at End for the top level.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool ParseFile(Node& root, std::string& error) { return ParseBody(root, 0, true, error); }

private:
    static constexpr int kMaxDepth = 64;

    // Look-ahead past the end gives the End token, since tokens_ always ends with one.
    const Token& Peek(size_t ahead = 0) const {
        const size_t i = std::min(at_ + ahead, tokens_.size() - 1);
        return tokens_[i];
    }

    // depth counts nested objects; past kMaxDepth the parse fails instead of recursing further.
    bool ParseBody(Node& node, int depth, bool topLevel, std::string& error) {
        if (depth > kMaxDepth) {
            error = "objects nested too deeply";
            return false;
        }
        while (true) {
            const Token& t = Peek();
            switch (t.Kind) {
                case TokenKind::End:
                    if (topLevel) return true;
                    error = "unexpected end of file";
                    return false;
                // A stray '}' at top level is consumed and ignored.
                case TokenKind::RBrace:
                    ++at_;
                    if (!topLevel) return true;
                    break;
                // Numbers and strings of one object are collected in order, whatever template
                // member they belong to.
                case TokenKind::Number:
                    node.Numbers.push_back(t.Value);
                    ++at_;
                    break;
                case TokenKind::String:
                    node.Strings.push_back(t.Text);
                    ++at_;
                    break;
                // A brace that does not follow a name starts a reference.
                case TokenKind::LBrace: ParseReference(node); break;
                case TokenKind::Name:
                    if (!ParseObject(node, depth, error)) return false;
                    break;
            }
        }
    }

    // "{ Name }" inside an object refers to an object defined elsewhere.
    void ParseReference(Node& node) {
        // Skips the '{', keeps the first name inside and drops every other token up to the
        // matching '}' or End.
        ++at_;
        Node ref;
        ref.Type = "@ref";
        while (Peek().Kind != TokenKind::RBrace && Peek().Kind != TokenKind::End) {
            if (Peek().Kind == TokenKind::Name && ref.Name.empty()) ref.Name = Peek().Text;
            ++at_;
        }
        if (Peek().Kind == TokenKind::RBrace) ++at_;
        node.Children.push_back(std::move(ref));
    }

    // Only "Type {" and "Type Name {" open an object; templates are skipped whole.
    bool ParseObject(Node& parent, int depth, std::string& error) {
        const std::string type = Peek().Text;
        if (type == "template") return SkipTemplate(error);
        Node child;
        child.Type = type;
        if (Peek(1).Kind == TokenKind::LBrace) {
            at_ += 2;
        } else if (Peek(1).Kind == TokenKind::Name && Peek(2).Kind == TokenKind::LBrace) {
            child.Name = Peek(1).Text;
            at_ += 3;
        } else {
            ++at_;  // a bare word outside any object we understand
            return true;
        }
        if (!ParseBody(child, depth + 1, false, error)) return false;
        parent.Children.push_back(std::move(child));
        return true;
    }

    // Counts braces from the template's name onward, so the first '{' raises depth to 1 and its
    // matching '}' ends the skip; nested braces balance the same way.
    bool SkipTemplate(std::string& error) {
        int depth = 0;
        while (Peek().Kind != TokenKind::End) {
            const TokenKind kind = Peek().Kind;
            ++at_;
            if (kind == TokenKind::LBrace) ++depth;
            if (kind == TokenKind::RBrace && --depth == 0) return true;
        }
        error = "unfinished template";
        return false;
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
};

// ---- Building the mesh.

// Reads counted runs of numbers, refusing counts that run past the data.
class NumberReader {
public:
    // Holds a reference, so the vector must outlive the reader.
    explicit NumberReader(const std::vector<double>& numbers) : numbers_(numbers) {}
    // Reads one number as a count of items of itemSize numbers each and accepts it only when that
    // many numbers remain; e.g. {2, 1, 2, 3} with itemSize 3 asks for 6 numbers but has 3, so it
    // fails. itemSize 0 checks only the count itself.
    bool Count(size_t& out, size_t itemSize) {
        if (at_ >= numbers_.size()) return false;
        const double v = numbers_[at_++];
        // NaN fails !(v >= 0); a count above the vector's size is refused before the
        // multiplication below, which keeps out * itemSize small.
        if (!(v >= 0) || v > static_cast<double>(numbers_.size())) return false;
        out = static_cast<size_t>(v);
        return out * itemSize <= numbers_.size() - at_;
    }
    // Past the end a float reads as 0 rather than failing.
    float Float() { return at_ < numbers_.size() ? static_cast<float>(numbers_[at_++]) : 0.0f; }
    size_t Index() {
        // A missing, negative or too large index becomes SIZE_MAX, which no vertex array reaches,
        // so it is caught where indices are used.
        const double v = at_ < numbers_.size() ? numbers_[at_++] : -1;
        return v >= 0 && v < 4294967296.0 ? static_cast<size_t>(v) : SIZE_MAX;
    }

private:
    const std::vector<double>& numbers_;
    size_t at_ = 0;
};

using Face = std::vector<size_t>;

// Each face is a corner count followed by that many indices; Count with itemSize 1 makes sure the
// indices are there.
bool ReadFaces(NumberReader& in, size_t count, std::vector<Face>& faces) {
    faces.resize(count);
    for (Face& f : faces) {
        size_t corners = 0;
        if (!in.Count(corners, 1)) return false;
        f.resize(corners);
        for (size_t& i : f) i = in.Index();
    }
    return true;
}

// Row vector times matrix; w = 1 adds the translation row for points, w = 0 leaves it out for
// directions.
d3d::Vector3 Transform(const d3d::Vector3& p, const d3d::Matrix& m, float w) {
    return {p.X * m.m11 + p.Y * m.m21 + p.Z * m.m31 + w * m.m41, p.X * m.m12 + p.Y * m.m22 + p.Z * m.m32 + w * m.m42,
            p.X * m.m13 + p.Y * m.m23 + p.Z * m.m33 + w * m.m43};
}

d3d::Vector3 Normalized(const d3d::Vector3& v) {
    const float len = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    return len > 0.0f ? d3d::Vector3{v.X / len, v.Y / len, v.Z / len} : d3d::Vector3{};
}

d3d::Matrix Identity() {
    d3d::Matrix m;
    m.m11 = m.m22 = m.m33 = m.m44 = 1.0f;
    return m;
}

// Reads each matrix as 16 contiguous floats from m11, row by row, and returns a * b; a row vector
// times the result goes through a first.
d3d::Matrix Multiply(const d3d::Matrix& a, const d3d::Matrix& b) {
    const float* A = &a.m11;
    const float* B = &b.m11;
    d3d::Matrix r;
    float* R = &r.m11;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            R[i * 4 + j] =
                A[i * 4] * B[j] + A[i * 4 + 1] * B[4 + j] + A[i * 4 + 2] * B[8 + j] + A[i * 4 + 3] * B[12 + j];
    return r;
}

// The numbers run diffuse RGBA, power, specular RGB, emissive RGB; missing ones read as 0, and
// specular and emissive alpha are set to 1.
MeshSubset MaterialSubset(const Node& material) {
    MeshSubset subset;
    NumberReader in(material.Numbers);
    d3d::Material& m = subset.Material;
    m.Diffuse = {in.Float(), in.Float(), in.Float(), in.Float()};
    m.Power = in.Float();
    m.Specular = {in.Float(), in.Float(), in.Float(), 1.0f};
    m.Emissive = {in.Float(), in.Float(), in.Float(), 1.0f};
    // Both spellings are accepted; the last such child with a string wins.
    for (const Node& c : material.Children)
        if ((c.Type == "TextureFilename" || c.Type == "TextureFileName") && !c.Strings.empty())
            subset.TextureFilename = c.Strings.front();
    return subset;
}

// Used for a mesh without materials: white diffuse, everything else default.
MeshSubset DefaultSubset() {
    MeshSubset subset;
    subset.Material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    return subset;
}

class MeshBuilder {
public:
    // Only named top-level Materials can be referenced; the pointers point into root, which must
    // outlive the builder, and a repeated name keeps the last.
    explicit MeshBuilder(const Node& root) {
        for (const Node& c : root.Children)
            if (c.Type == "Material" && !c.Name.empty()) namedMaterials_[c.Name] = &c;
    }

    // node is a Frame or a Mesh.
    bool Visit(const Node& node, const d3d::Matrix& parent, std::string& error) {
        if (node.Type == "Mesh") return AddMesh(node, parent, error);
        d3d::Matrix world = parent;  // a frame: its matrix applies before its parent's
        // A matrix with fewer than 16 numbers is ignored and the frame keeps its parent's.
        if (const Node* t = node.Child("FrameTransformMatrix"); t && t->Numbers.size() >= 16) {
            d3d::Matrix local;
            float* m = &local.m11;
            for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(t->Numbers[i]);
            world = Multiply(local, parent);
        }
        // Children are visited depth first in file order; the first failure stops the whole build.
        for (const Node& c : node.Children)
            if ((c.Type == "Frame" || c.Type == "Mesh") && !Visit(c, world, error)) return false;
        return true;
    }

    std::vector<MeshSubset> TakeSubsets() { return std::move(subsets_); }

private:
    // Triangles go into the subsets appended for this mesh alone, starting at firstSubset, so its
    // material indices count from there.
    bool AddMesh(const Node& mesh, const d3d::Matrix& world, std::string& error) {
        NumberReader in(mesh.Numbers);
        size_t vertexCount = 0, faceCount = 0;
        // Positions are a count then 3 floats each; faces are a count then ReadFaces' lists.
        if (!in.Count(vertexCount, 3)) return Fail(error, "vertex count runs past the data");
        std::vector<d3d::Vector3> positions(vertexCount);
        for (d3d::Vector3& p : positions) p = {in.Float(), in.Float(), in.Float()};
        std::vector<Face> faces;
        if (!in.Count(faceCount, 1) || !ReadFaces(in, faceCount, faces))
            return Fail(error, "face list runs past the data");

        std::vector<d3d::Vector3> normals;
        std::vector<Face> normalFaces;
        if (const Node* n = mesh.Child("MeshNormals")) {
            NumberReader nin(n->Numbers);
            size_t count = 0, faceNormals = 0;
            // Bad normal data is tolerated: with no usable face list, normalFaces stays empty and
            // every face gets a flat normal.
            if (nin.Count(count, 3)) {
                normals.resize(count);
                for (d3d::Vector3& v : normals) v = {nin.Float(), nin.Float(), nin.Float()};
                if (!nin.Count(faceNormals, 1) || !ReadFaces(nin, faceNormals, normalFaces)) normalFaces.clear();
            }
        }
        std::vector<std::pair<float, float>> uvs;
        if (const Node* t = mesh.Child("MeshTextureCoords")) {
            NumberReader tin(t->Numbers);
            size_t count = 0;
            // Texture coordinates are per vertex, two floats each; a vertex past their end gets
            // (0, 0).
            if (tin.Count(count, 2)) {
                uvs.resize(count);
                for (auto& uv : uvs) uv = {tin.Float(), tin.Float()};
            }
        }

        const size_t firstSubset = subsets_.size();
        std::vector<size_t> faceMaterials;
        if (const Node* list = mesh.Child("MeshMaterialList")) {
            NumberReader lin(list->Numbers);
            size_t materialCount = 0, indexCount = 0;
            // The material count is read only to move past it (itemSize 0); the materials actually
            // used are the Material and reference children found below.
            if (lin.Count(materialCount, 0) && lin.Count(indexCount, 1))
                for (size_t i = 0; i < indexCount; ++i) faceMaterials.push_back(lin.Index());
            // Subsets are appended in child order, so face material index k names the k-th such
            // child; a reference to an unknown name adds nothing.
            for (const Node& c : list->Children) {
                if (c.Type == "Material") subsets_.push_back(MaterialSubset(c));
                if (c.Type == "@ref" && namedMaterials_.count(c.Name))
                    subsets_.push_back(MaterialSubset(*namedMaterials_[c.Name]));
            }
        }
        // Every mesh gets at least one subset, so its material index 0 always exists.
        if (subsets_.size() == firstSubset) subsets_.push_back(DefaultSubset());
        const size_t materials = subsets_.size() - firstSubset;

        for (size_t f = 0; f < faces.size(); ++f) {
            const Face& face = faces[f];
            // With fewer indices than faces, later faces reuse the last index; e.g. indices {1}
            // with 3 faces put all three in material 1.
            size_t material = faceMaterials.empty() ? 0 : faceMaterials[std::min(f, faceMaterials.size() - 1)];
            // An out of range index falls back to the mesh's first material.
            if (material >= materials) material = 0;
            // The reference stays valid through the loop because subsets_ does not grow inside it.
            std::vector<d3d::MeshVertex>& out = subsets_[firstSubset + material].Vertices;
            // Per-corner normals are used only when the face's normal list has as many corners as
            // the face.
            const Face* nf = f < normalFaces.size() && normalFaces[f].size() == face.size() ? &normalFaces[f] : nullptr;
            // Fans the face from corner 0: a quad 0,1,2,3 gives (0,1,2) and (0,2,3); a face with
            // fewer than 3 corners gives nothing.
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                const size_t corners[3] = {0, i, i + 1};
                d3d::MeshVertex tri[3];
                bool valid = true;
                for (int k = 0; k < 3; ++k) {
                    const size_t vi = face[corners[k]];
                    // An index out of range, SIZE_MAX from a bad read included, stops the whole
                    // parse.
                    if (vi >= positions.size()) valid = false;
                    if (!valid) break;
                    const d3d::Vector3 p = Transform(positions[vi], world, 1.0f);
                    d3d::Vector3 n{};
                    // A normal index out of range leaves a zero normal for that corner.
                    if (nf && (*nf)[corners[k]] < normals.size())
                        n = Normalized(Transform(normals[(*nf)[corners[k]]], world, 0.0f));
                    const auto uv = vi < uvs.size() ? uvs[vi] : std::pair<float, float>{0.0f, 0.0f};
                    tri[k] = {p.X, p.Y, p.Z, n.X, n.Y, n.Z, uv.first, uv.second};
                }
                // Triangles of this mesh already added stay in subsets_, but the failure makes
                // ParseMeshFromX return nullptr.
                if (!valid) return Fail(error, "a face names a vertex that does not exist");
                if (!nf) FlatNormal(tri);
                out.insert(out.end(), tri, tri + 3);
            }
        }
        return true;
    }

    // Faces without normals of their own get the normal of their plane (clockwise front).
    static void FlatNormal(d3d::MeshVertex (&tri)[3]) {
        const d3d::Vector3 u{tri[1].X - tri[0].X, tri[1].Y - tri[0].Y, tri[1].Z - tri[0].Z};
        const d3d::Vector3 v{tri[2].X - tri[0].X, tri[2].Y - tri[0].Y, tri[2].Z - tri[0].Z};
        // Cross product of the two edges from corner 0; a degenerate triangle gets the zero vector
        // from Normalized.
        const d3d::Vector3 n = Normalized({u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X});
        for (d3d::MeshVertex& vx : tri) {
            vx.Nx = n.X;
            vx.Ny = n.Y;
            vx.Nz = n.Z;
        }
    }

    static bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }

    std::map<std::string, const Node*> namedMaterials_;
    std::vector<MeshSubset> subsets_;
};

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

// buffers_ gets exactly one entry per subset, keeping the two vectors in step for DrawSubset.
Mesh::Mesh(d3d::Device& device, std::vector<MeshSubset> subsets) : device_(&device), subsets_(std::move(subsets)) {
    for (const MeshSubset& subset : subsets_) {
        const size_t bytes = subset.Vertices.size() * sizeof(d3d::MeshVertex);
        // An empty subset gets no buffer, and a failed creation leaves nullptr; DrawSubset handles
        // both.
        d3d::VertexBufferPtr buffer = bytes ? device.CreateVertexBuffer(bytes, d3d::FVF_MESHVERTEX) : nullptr;
        if (buffer) buffer->SetData(0, subset.Vertices.data(), bytes);
        buffers_.push_back(std::move(buffer));
    }
}

void Mesh::DrawSubset(size_t i) const {
    // An out of range index or an empty subset draws nothing.
    if (i >= subsets_.size() || subsets_[i].Vertices.empty()) return;
    const auto& vertices = subsets_[i].Vertices;
    const auto triangles = static_cast<uint32_t>(vertices.size() / 3);
    device_->SetVertexShader(d3d::FVF_MESHVERTEX);
    // Without a buffer the vertices are passed from memory on every draw.
    if (buffers_[i]) {
        device_->SetStreamSource(0, buffers_[i], sizeof(d3d::MeshVertex));
        device_->DrawPrimitive(d3d::PT_TRIANGLELIST, 0, triangles);
    } else {
        device_->DrawPrimitiveUP(d3d::PT_TRIANGLELIST, triangles, vertices.data(), sizeof(d3d::MeshVertex));
    }
}

MeshPtr ParseMeshFromX(const std::string& text, d3d::Device& device, std::string* error) {
    // Needs at least the 16-byte header: "xof " at 0 and the format "txt " at 8; bytes 4 to 7 are
    // not checked.
    if (text.size() < 16 || text.compare(0, 4, "xof ") != 0) {
        SetError(error, "not a .x file");
        return nullptr;
    }
    if (text.compare(8, 4, "txt ") != 0) {
        SetError(error, "only text-format .x files are supported");
        return nullptr;
    }
    Node root;
    std::string why;
    // Tokenizing starts at 16, past the header.
    if (!Parser(Tokenize(text, 16)).ParseFile(root, why)) {
        SetError(error, why);
        return nullptr;
    }
    MeshBuilder builder(root);
    // Only top-level Frames and Meshes are visited, each from the identity matrix; other top-level
    // objects matter only as named Materials.
    for (const Node& c : root.Children)
        if ((c.Type == "Frame" || c.Type == "Mesh") && !builder.Visit(c, Identity(), why)) {
            SetError(error, why);
            return nullptr;
        }
    std::vector<MeshSubset> subsets = builder.TakeSubsets();
    // Empty only when no Mesh was reached; a Mesh with no faces still gives one empty subset.
    if (subsets.empty()) {
        SetError(error, "the file holds no mesh");
        return nullptr;
    }
    return std::make_shared<Mesh>(device, std::move(subsets));
}

MeshPtr LoadMeshFromX(const std::string& path, d3d::Device& device, std::string* error) {
    const auto refused = [&path](const std::string& why) {
        platform::DiagnoseFile(path, "Model " + path + " refused: " + why);
    };
    std::vector<uint8_t> bytes;
    if (const int code = platform::ReadFileInto(path, bytes); code != 0) {
        // A missing file is not told, but error still gets the reason.
        if (code != ENOENT) refused(platform::FileFailure(code));
        SetError(error, "cannot read " + path + " (" + platform::FileFailure(code) + ")");
        return nullptr;
    }
    std::string why;
    MeshPtr mesh = ParseMeshFromX(std::string(bytes.begin(), bytes.end()), device, &why);
    if (!mesh) {
        // A parse failure is always told, with the reason ParseMeshFromX gave.
        refused(why);
        SetError(error, why);
    }
    return mesh;
}

}  // namespace d3dx
